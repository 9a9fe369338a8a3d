// The RTAS kit stand-in as the adaptor relies on it: linear controls, the
// control setters and their host gestures, the kit's controls chunk, the
// dispatch token and the window-port calls.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "TestKitHost.h"
#include "rtas/CEffectProcess.h"
#include "rtas/DaeServices.h"
#include "rtas/DigiExt.h"

namespace {

// Exercises the kit's classes through the smallest process that can be built from them, with
// TestKitHost recording what reaches the host as text events. Control setters lead to host
// gestures and to a push to the algorithm, which this class notes in a list instead of passing on
// to a module. Tests attach the host before acting and detach it at the end, since the service
// calls go to the attached host.
class PlainProcess : public CEffectProcessMIDI, public CEffectProcessRTAS {
public:
    std::vector<std::int32_t> pushed;
    void HandleMIDI() override {}
    void PushControlValueToVst(std::int32_t control) override { pushed.push_back(control); }
};

TEST(KitStandIn, LinearControlMapsItsRangeAndWritesTextsWithinTheBuffer) {
    CPluginControl_Linear control(KitFourCC("p001"), "Gain\nGain", 0.0, 1.0, 1.0 / 128, 0.5, true);
    // The integer range is centred on zero, so the middle of 0.0 to 1.0 is stored as 0, and the
    // ends are INT32_MIN and INT32_MAX.
    EXPECT_EQ(control.GetDefaultValue(), 0);
    EXPECT_EQ(control.GetValue(), 0);
    EXPECT_EQ(control.ConvertContinuousToControl(0.0), INT32_MIN);
    EXPECT_EQ(control.ConvertContinuousToControl(1.0), INT32_MAX);
    EXPECT_DOUBLE_EQ(control.ConvertControlToContinuous(INT32_MAX), 1.0);
    char text[8];
    std::memset(text, '#', sizeof text);
    // INT32_MAX / 2 lies three quarters up the full range. Four bytes leave room for three
    // characters and the terminator, so 0.75 is cut, not rounded, to 0.7.
    control.GetValueString(text, 4, INT32_MAX / 2); // 0.75
    EXPECT_STREQ(text, "0.7");
    EXPECT_EQ(text[4], '#') << "nothing written past the buffer";
    EXPECT_EQ(control.GetValueFromString("0.25"), control.ConvertContinuousToControl(0.25));
    EXPECT_EQ(control.GetValueFromString(" +1"), INT32_MAX);
    // Text that is no number counts as 0.0, which is the bottom of this control's range.
    EXPECT_EQ(control.GetValueFromString("junk"), INT32_MIN);
}

TEST(KitStandIn, SettersTellTheHostAndTheAlgorithm) {
    TestKitHost host;
    host.Attach();
    PlainProcess process;
    const std::int32_t n = process.AddControl(
        new CPluginControl_Linear(KitFourCC("p001"), "A\nA", 0.0, 1.0, 0.01, 0.0, true));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(process.SetControlValue(1, 5), noErr);
    // A change by SetControlValue is wrapped in a touch and a release, and the value is reported
    // as changed only afterwards.
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"touch 1", "automate 1 5", "release 1", "changed 1 5"}));
    host.events.clear();
    // Without a connection the gestures are left out, but the new value still takes effect.
    host.connected = false;
    process.SetControlValue(1, 6);
    EXPECT_EQ(host.events, std::vector<std::string>{"changed 1 6"});
    host.events.clear();
    // One below the maximum, so that adding 10 would overflow; the result must stop at INT32_MAX
    // and not wrap round to a negative value.
    process.SetControlValueInternal(1, INT32_MAX - 1);
    EXPECT_EQ(process.AdjustControl(1, 10), noErr);
    std::int32_t value = 0;
    EXPECT_EQ(process.GetControlValue(1, &value), noErr);
    EXPECT_EQ(value, INT32_MAX);
    // One push for each of the four successful changes: two by SetControlValue, one internal and
    // one by AdjustControl.
    EXPECT_EQ(process.pushed, (std::vector<std::int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(process.SetControlValue(2, 0), kKitErrUnknownItem);
    EXPECT_EQ(process.TouchControl(0), kKitErrUnknownItem);
    host.Detach();
}

TEST(KitStandIn, ControlsChunkRoundTripAndShortChunksRefused) {
    TestKitHost host;
    host.Attach();
    PlainProcess saved, restored;
    for (PlainProcess* p : {&saved, &restored}) {
        p->AddControl(new CPluginControl_Linear(KitFourCC("p001"), "A", 0, 1, 0.01, 0, true));
        p->AddControl(new CPluginControl_Linear(KitFourCC("p002"), "B", 0, 1, 0.01, 0, true));
        // Only the second control joins the chunk, so restoring has to find it by its id and not
        // by its position.
        p->AddControlToChunk(KitFourCC("p002"));
    }
    saved.SetControlValueInternal(2, 1234);
    std::int32_t size = 0;
    ASSERT_EQ(saved.GetStateChunkSize(CEffectProcess::kControlsChunkID, &size), noErr);
    EXPECT_EQ(size, 64);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    ASSERT_EQ(saved.GetStateChunk(CEffectProcess::kControlsChunkID, chunk), noErr);
    EXPECT_EQ(chunk->fSize, 64);
    ASSERT_EQ(restored.SetStateChunk(CEffectProcess::kControlsChunkID, chunk, size), noErr);
    EXPECT_EQ(restored.GetControl(2)->GetValue(), 1234);
    EXPECT_EQ(restored.SetStateChunk(CEffectProcess::kControlsChunkID, chunk, 55),
              kKitErrUnknownItem);
    EXPECT_EQ(restored.GetStateChunkSize(KitFourCC("VLQF"), &size), kKitErrUnknownItem);
    host.Detach();
}

TEST(KitStandIn, TokensAndPortsGoToTheHost) {
    TestKitHost host;
    host.Attach();
    std::uint8_t token[40] = {};
    token[0] = 0xAB;
    // The token carries its own length at offset 36. The buffer has 40 bytes, but only the 38
    // named here may reach the host.
    token[36] = 38;
    EXPECT_EQ(FicSDSDispatchToken(token), noErr);
    ASSERT_EQ(host.tokens.size(), 1u);
    EXPECT_EQ(host.tokens[0].size(), 38u);
    EXPECT_EQ(host.tokens[0][0], 0xAB);
    token[36] = 10;
    EXPECT_EQ(FicSDSDispatchToken(token), kKitErrUnknownItem) << "shorter than a token";

    KitPort port;
    // An arbitrary value that is only compared, never used as a window.
    port.window = reinterpret_cast<HWND>(0x1234);
    port.v = -20;
    port.h = 35;
    EXPECT_EQ(DigiExt_GetPortNativeWindow(&port), port.window);
    std::int16_t v = 0, h = 0;
    DigiExt_GetPortOrigin(&port, &v, &h);
    EXPECT_EQ(v, -20);
    EXPECT_EQ(h, 35);
    EXPECT_EQ(DigiExt_GetPortNativeWindow(nullptr), nullptr);
    host.Detach();
    EXPECT_EQ(FicSDSDispatchToken(token), kKitErrUnknownItem) << "no host";
}

} // namespace
