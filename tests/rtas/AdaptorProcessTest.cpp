// An adaptor process built by its effect type, loading the configured module
// or failing to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CVellocRTASGroup.h"
#include "CVellocRTASProcess.h"
#include "TestKitHost.h"
#include "TestVstProbe.h"
#include "win32/Win32User.h"

namespace {

TEST(AdaptorProcess, RegistersItsChunkAndMidiAndShowsTheFailureWhenNoModuleLoads) {
    TestKitHost host;
    host.Attach();
    std::vector<std::string> boxes;
    std::vector<UINT> styles;
    Win32Test::SetMessageBoxHook(
        [&](HWND owner, const std::string& text, const std::string& caption, UINT style) {
            EXPECT_EQ(owner, nullptr);
            EXPECT_EQ(caption, "");
            boxes.push_back(text);
            styles.push_back(style);
            return IDOK;
        });
    {
        // The test program has no string table: the configuration is empty.
        std::unique_ptr<CEffectProcess> process(CreateAdaptorProcess());
        auto* adaptor = dynamic_cast<CVellocRTASProcess*>(process.get());
        ASSERT_NE(adaptor, nullptr);
        ASSERT_EQ(process->KitChunks().size(), 1u);
        EXPECT_EQ(process->KitChunks()[0].id, AdaptorConfig().typeID);
        EXPECT_EQ(process->KitChunks()[0].value, -152);
        EXPECT_EQ(adaptor->GetMIDIValue(), 1);
        EXPECT_EQ(adaptor->GetMIDIChannelMask(), 0xFFFF);
        EXPECT_EQ(adaptor->GetMIDIOption(), 0);
        EXPECT_GE(adaptor->GetCallbackIndex(), 0);
        process->InitializeVstEffect();
        EXPECT_FALSE(adaptor->HasModule());
    }
    Win32Test::SetMessageBoxHook(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Failed to activate this VST module\n\n" +
                                              AdaptorConfig().displayName});
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0] & 0x1000u, 0x1000u) << "system modal";
    host.Detach();
}

} // namespace
