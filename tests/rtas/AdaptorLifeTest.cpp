// The adaptor library in the test kit host with the test VST module where its
// configuration points: the host opens the plug-in, finds the effect type,
// inserts an instance, which loads and opens the module through the host
// core, and removes it again. Without the module file the plug-in offers no
// effect type at its next load; with a module that is not one of ours the
// instance says so and stays without a module.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestKitHost.h"
#include "TestVstProbe.h"
#include "rtas/CEffectProcess.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModuleFolder = fs::path(COMMON_FILES_DIR) / "PELK" / "Plug-Ins" / "VST";
const fs::path kModule = kModuleFolder / "Lumo Plug-In FX.so";

void InstallModule(const std::string& variant) {
    fs::create_directories(kModuleFolder);
    fs::copy_file(fs::path(TEST_VST_MODULE_DIR) / ("libtest_vst_module_" + variant + ".so"),
                  kModule, fs::copy_options::overwrite_existing);
}

class AdaptorLife : public ::testing::Test {
protected:
    void SetUp() override { TestVstProbe::Clear(); }
    void TearDown() override { fs::remove_all(COMMON_FILES_DIR); }

    // Opens the plug-in and answers its one effect type, or null.
    CEffectType* Open() {
        if (!host.LoadLibrary(ADAPTOR_MODULE_PATH))
            return nullptr;
        if (host.OpenPlugIn() != 0)
            return nullptr;
        CProcessGroupInterface* group = nullptr;
        if (host.NewPlugIn(&group) != 0 || !group)
            return nullptr;
        return group->GetNumEffectTypes() == 1 ? group->GetEffectType(0) : nullptr;
    }
    void Close() {
        host.ClosePlugIn();
        host.UnloadLibrary();
    }

    TestKitHost host;
};

TEST_F(AdaptorLife, AnInstanceLoadsOpensAndClosesTheModule) {
    InstallModule("good");
    CEffectType* type = Open();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetTypeID(), KitFourCC("VLQF"));
    EXPECT_EQ(type->GetTypeNames(), "Lumo Plug-In FX\nLUFX");
    EXPECT_EQ(type->GetCategory(), 0);

    host.sampleRate = 48000.0;
    std::unique_ptr<CEffectProcess> process(type->CreateProcess());
    ASSERT_NE(process, nullptr);
    ASSERT_EQ(process->KitChunks().size(), 1u);
    EXPECT_EQ(process->KitChunks()[0].id, KitFourCC("VLQF"));
    EXPECT_EQ(process->KitChunks()[0].name, "Lumo Plug-In FX");
    testing::internal::CaptureStderr();
    process->InitializeVstEffect();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no message box";
    EXPECT_TRUE(TestVstProbe::EntryCalled());
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes(),
              (std::vector<std::int32_t>{22, 10, 11, 0, 12})); // identify, rate, block, open, mains
    const auto& calls = TestVstProbe::Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_FLOAT_EQ(calls[2].opt, 48000.0f);
    EXPECT_EQ(calls[3].value, 32);
    EXPECT_EQ(calls[5].value, 1);

    TestVstProbe::Clear();
    process.reset();
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes(), (std::vector<std::int32_t>{12, 1}));
    EXPECT_EQ(TestVstProbe::Calls()[0].value, 0) << "mains off, then close";
    Close();
}

TEST_F(AdaptorLife, WithoutTheModuleFileThePlugInOffersNoEffectType) {
    InstallModule("good");
    ASSERT_NE(Open(), nullptr);
    Close();
    fs::remove(kModule);
    CProcessGroupInterface* group = nullptr;
    ASSERT_TRUE(host.LoadLibrary(ADAPTOR_MODULE_PATH));
    ASSERT_EQ(host.OpenPlugIn(), 0);
    ASSERT_EQ(host.NewPlugIn(&group), 0);
    EXPECT_EQ(group->GetNumEffectTypes(), 0);
    EXPECT_EQ(group->GetPlugInNames(), "Lumo Plug-In FX\nLUFX");
    Close();
}

TEST_F(AdaptorLife, AModuleWithAWrongSignatureIsRefusedAndTheUserTold) {
    InstallModule("bad_signature");
    CEffectType* type = Open();
    ASSERT_NE(type, nullptr);
    std::unique_ptr<CEffectProcess> process(type->CreateProcess());
    // The library's window layer has no box hook of the test's: it prints the
    // box as "[caption] text".
    testing::internal::CaptureStderr();
    process->InitializeVstEffect();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[] Failed to activate this VST module\n\nLumo Plug-In FX\n");
    EXPECT_TRUE(TestVstProbe::EntryCalled());
    EXPECT_TRUE(TestVstProbe::DispatcherOpcodes().empty()) << "no call into the refused record";
    process.reset();
    EXPECT_TRUE(TestVstProbe::DispatcherOpcodes().empty());
    Close();
}

} // namespace
