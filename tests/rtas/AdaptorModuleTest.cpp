// The adaptor library as an RTAS host sees it: opened through the kit's
// exports by the test kit host, with its configuration from its own string
// table. Nothing is installed where the configuration points, so the library
// offers no effect type.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "TestKitHost.h"

namespace {

TEST(AdaptorModule, OpensThroughTheKitExportsAndDeclaresItsConfiguration) {
    TestKitHost host;
    ASSERT_TRUE(host.LoadLibrary(ADAPTOR_MODULE_PATH)) << dlerror();
    EXPECT_EQ(host.OpenPlugIn(72), -1);
    EXPECT_EQ(host.OpenPlugIn(73), 0);

    CProcessGroupInterface* group = nullptr;
    ASSERT_EQ(host.NewPlugIn(&group), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetManufacturerNames(), "PELK Inc.\nPelk");
    EXPECT_EQ(group->GetManufacturerID(), KitFourCC("Pelk"));
    EXPECT_EQ(group->GetPlugInNames(), "Lumo Plug-In FX\nLUFX");
    EXPECT_EQ(group->GetPlugInVersion(), 1);
    EXPECT_EQ(group->GetGestalts(), std::vector<std::int32_t>{14});
    // The module would lie under the install prefix's library folder.
    const std::string module =
        std::string(INSTALL_LIBDIR) + "/PELK/Plug-Ins/VST/Lumo Plug-In FX.so";
    if (access(module.c_str(), F_OK) != 0) {
        EXPECT_EQ(group->GetNumEffectTypes(), 0) << "no module, no effect type";
    }

    EXPECT_EQ(host.ClosePlugIn(), 0);
    host.UnloadLibrary();
}

TEST(AdaptorModule, ExportsOnlyTheKitsEntriesAndItsStringTable) {
    void* library = dlopen(ADAPTOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"WinPlugInOpen", "NewPlugIn", "WinPlugInClose",
                             "_PI_GetRoutineDescriptor", "RtasStringTable"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    for (const char* name : {"KitGetHost", "CreateAdaptorGroup", "_Z18CreateAdaptorGroupv",
                             "_Z10KitGetHostv", "_Z23LoadConfigurationStringB5cxx11v"})
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

} // namespace
