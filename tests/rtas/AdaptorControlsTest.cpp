// The adaptor's controls against the test VST module: stepping, automation
// both ways, value texts, the state chunk (whole and damaged) and the
// control-surface pages.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AdaptorTestModule.h"
#include "CPluginControl_VQVST.h"
#include "CVellocRTASProcess.h"
#include "TestKitHost.h"
#include "TestVstProbe.h"
#include "ValueMappings.h"

namespace {

using adaptor_test::ModuleCallsHost;

// Runs one adaptor process between a test host and the test module. With the default module, the
// controls 1, 2 and 3 stand for its parameters 0, 1 and 4; the parameters 2 and 3 have no control.
// The module's settings and the record of its calls are shared through TestVstProbe, so they are
// reset around each test.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        TestVstProbe::ResetConfig();
        TestVstProbe::Clear();
        host.Attach();
    }
    void TearDown() override {
        // The process is destroyed while the host is still attached.
        process.reset();
        host.Detach();
        TestVstProbe::ResetConfig();
    }
    // Builds and initialises a process, then drops the events and calls this caused, so a test
    // sees only what it sets off itself. Settings in TestVstProbe::Config() have to be made before
    // this call. It can be called again within a test to get a second instance.
    CVellocRTASProcess& Start() {
        // Destroys the old process before the new one is built. The assignment alone would
        // construct the new one first, and both would exist for a moment.
        process.reset();
        process = std::make_unique<CVellocRTASProcess>(config);
        process->InitializeVstEffect();
        EXPECT_TRUE(process->HasModule());
        host.events.clear();
        TestVstProbe::Clear();
        return *process;
    }
    // Reads the float held by the module itself, which can differ from the control's finer value.
    float ModuleValue(std::int32_t parameter) {
        return vsthostimpl::GetParameter(process->Plugin(), parameter);
    }
    std::string Text(std::int32_t control, std::int32_t length, std::int32_t value) {
        // Eight marker bytes follow the length that the control is told about. If one of them
        // changes, the text ran past the buffer; the terminator has to lie before them.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 8, '#');
        process->GetControl(control)->GetValueString(buffer.data(), length, value);
        for (std::size_t k = static_cast<std::size_t>(length); k < buffer.size(); ++k)
            EXPECT_EQ(buffer[k], '#') << "written past the kit's buffer at " << k;
        EXPECT_NE(std::memchr(buffer.data(), '\0', static_cast<std::size_t>(length)), nullptr);
        return buffer.data();
    }
    // The adaptor's chunk as the host would save it.
    std::vector<std::uint8_t> SaveChunk() {
        // The size is asked for first, as the record has to be allocated before it can be filled.
        std::int32_t size = 0;
        EXPECT_EQ(process->GetStateChunkSize(KitFourCC("VLQF"), &size), noErr);
        std::vector<std::uint8_t> record(static_cast<std::size_t>(size), 0);
        EXPECT_EQ(process->GetStateChunk(KitFourCC("VLQF"),
                                         reinterpret_cast<SFicPlugInChunk*>(record.data())),
                  noErr);
        return record;
    }

    TestKitHost host;
    VstAdaptorConfig config = adaptor_test::MakeConfig();
    std::unique_ptr<CVellocRTASProcess> process;
};

// A control spreads 0 to 1 over the whole 32-bit range, so one step is about 2^-32. Floats just
// above 0.25 lie 2^-25 apart, and 128 steps fit between two of them. A step taken from the
// module's float alone would vanish, so the control has to keep its own value.
TEST_F(Controls, SmallStepsAreNotLostInTheModulesFloat) {
    CVellocRTASProcess& p = Start();
    const std::int32_t start = p.GetControl(2)->GetValue();
    ASSERT_EQ(start, LongFromUnit(0.25f));
    ASSERT_EQ(p.AdjustControl(2, 1), noErr);
    ASSERT_EQ(p.AdjustControl(2, 1), noErr);
    EXPECT_EQ(p.GetControl(2)->GetValue(), start + 2);
    EXPECT_FLOAT_EQ(ModuleValue(1), 0.25f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"changed 2 " + std::to_string(start + 1),
                                                     "changed 2 " + std::to_string(start + 2)}));
    // Once the module holds something else, the step starts from there.
    vsthostimpl::SetParameter(p.Plugin(), 1, 0.5f);
    p.AdjustControl(2, -3);
    // 0.5 is the control value 0, so three steps down end at -3; a step from the remembered value
    // would end near the one for 0.25.
    EXPECT_EQ(p.GetControl(2)->GetValue(), -3);
    EXPECT_FLOAT_EQ(ModuleValue(1), 0.5f);
}

TEST_F(Controls, StepsStopAtTheEndsAndUnknownControlsAreLeftAlone) {
    CVellocRTASProcess& p = Start();
    ASSERT_EQ(p.GetControl(3)->GetValue(), INT32_MAX); // Mix at 1.0
    // Adding 1000 to INT32_MAX would overflow, so the step has to be limited before the sum is
    // stored. The same holds at the lower end.
    p.AdjustControl(3, 1000);
    EXPECT_EQ(p.GetControl(3)->GetValue(), INT32_MAX);
    p.AdjustControl(1, -1000); // Cutoff at 0.0
    EXPECT_EQ(p.GetControl(1)->GetValue(), INT32_MIN);
    host.events.clear();
    // Control 4 is one past the last and control 0 one before the first. Both calls answer noErr,
    // but the host hears nothing.
    EXPECT_EQ(p.AdjustControl(4, 1), noErr);
    EXPECT_EQ(p.AdjustControl(0, 1), noErr);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(Controls, TheCurrentValueIsTheModules) {
    CVellocRTASProcess& p = Start();
    vsthostimpl::SetParameter(p.Plugin(), 4, 0.5f);
    // The 7 shows that the call writes its result: 0.5 in the module has to come back as 0, the
    // middle of the control's range.
    std::int32_t value = 7;
    EXPECT_EQ(p.GetControlValue(3, &value), noErr);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(p.GetControlValue(9, &value), noErr);
    EXPECT_EQ(value, 0) << "an unmapped control";
}

TEST_F(Controls, TheModulesAutomationReachesTheHost) {
    CVellocRTASProcess& p = Start();
    EXPECT_EQ(ModuleCallsHost(audioMasterBeginEdit, 1), 1);
    EXPECT_EQ(ModuleCallsHost(audioMasterAutomate, 1, 0, nullptr, 0.5f), 0);
    EXPECT_EQ(ModuleCallsHost(audioMasterEndEdit, 1), 1);
    // Begin gives the first touch and end the last release. The automate call between them adds a
    // touch and release of its own around the value, followed by the change notice.
    EXPECT_EQ(host.events, (std::vector<std::string>{"touch 2", "touch 2", "automate 2 0",
                                                     "release 2", "changed 2 0", "release 2"}));
    EXPECT_EQ(p.GetControl(2)->GetValue(), 0);
    EXPECT_FLOAT_EQ(ModuleValue(1), 0.5f);

    // A parameter without a control: nothing, and begin and end answer 0.
    host.events.clear();
    EXPECT_EQ(ModuleCallsHost(audioMasterBeginEdit, 2), 0);
    EXPECT_EQ(ModuleCallsHost(audioMasterAutomate, 3, 0, nullptr, 0.1f), 0);
    EXPECT_EQ(ModuleCallsHost(audioMasterEndEdit, 3), 0);
    EXPECT_TRUE(host.events.empty());

    // While the host does not listen, only the value changes.
    host.connected = false;
    // Parameter 4 at 0.0 is control 3 at its lowest value. The touch, automate and release events
    // are left out.
    ModuleCallsHost(audioMasterAutomate, 4, 0, nullptr, 0.0f);
    EXPECT_EQ(host.events, std::vector<std::string>{"changed 3 " + std::to_string(INT32_MIN)});
}

TEST_F(Controls, UpdateDisplayRefreshesEveryControlInParameterOrder) {
    CVellocRTASProcess& p = Start();
    host.connected = false;
    // Set directly in the module, which leaves the controls behind until the module asks for a
    // refresh. Control 2 is reported as well, although its parameter didn't change.
    vsthostimpl::SetParameter(p.Plugin(), 0, 1.0f);
    vsthostimpl::SetParameter(p.Plugin(), 4, 0.0f);
    EXPECT_EQ(ModuleCallsHost(audioMasterUpdateDisplay), 0);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"changed 1 " + std::to_string(INT32_MAX),
                                        "changed 2 " + std::to_string(LongFromUnit(0.25f)),
                                        "changed 3 " + std::to_string(INT32_MIN)}));
}

// By default the module supplies no text of its own, so the control formats the value with two
// decimals. A length of 3 leaves room for "0." and the terminator, a length of 1 for the
// terminator alone. Going back, text without a number counts as 0.0, which is INT32_MIN.
TEST_F(Controls, ValueTextsFallBackToTwoDecimalsWithinTheKitsBuffer) {
    Start();
    const std::int32_t half = LongFromUnit(0.5f);
    EXPECT_EQ(Text(1, 32, half), "0.50");
    EXPECT_EQ(Text(1, 32, INT32_MAX), "1.00");
    EXPECT_EQ(Text(1, 3, half), "0.") << "cut to the buffer, terminator included";
    EXPECT_EQ(Text(1, 1, half), "");
    auto* c = dynamic_cast<CPluginControl_Linear*>(process->GetControl(1));
    EXPECT_EQ(c->GetValueFromString("0.25"), c->ConvertContinuousToControl(0.25));
    EXPECT_EQ(c->GetValueFromString(""), INT32_MIN);
    EXPECT_EQ(c->GetValueFromString("none"), INT32_MIN);
    const auto asked = TestVstProbe::CallsOf("dispatcher");
    ASSERT_FALSE(asked.empty());
    // The module is asked first even though it has no text to give. Index 3 asks for the text of a
    // value, and index 4 in the next test asks for the value of a text.
    EXPECT_EQ(asked[0].opcode, effVendorSpecific);
    EXPECT_EQ(asked[0].index, 3);
    EXPECT_EQ(asked[0].value, 0) << "the parameter index";
}

TEST_F(Controls, ValueTextsComeFromTheModuleWhenItGivesThem) {
    // Has to be set before Start, like the other module settings.
    TestVstProbe::Config().valueTexts = 1;
    Start();
    EXPECT_EQ(Text(3, 32, LongFromUnit(0.5f)), "50 percent");
    EXPECT_EQ(Text(3, 4, LongFromUnit(0.5f)), "50 ");
    EXPECT_EQ(Text(3, 200, INT32_MAX), "100 percent");
    auto* c = dynamic_cast<CPluginControl_Linear*>(process->GetControl(3));
    EXPECT_EQ(c->GetValueFromString("25 percent"), c->ConvertContinuousToControl(0.25));
    const auto asked = TestVstProbe::CallsOf("dispatcher");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().index, 4);
    // The request carries the module's parameter number and not the control's.
    EXPECT_EQ(asked.back().value, 4) << "control 3 is parameter 4";
}

// The record is a 56-byte header followed by the module's bank, so 300 bytes of bank make 356, or
// 0x164, stored with the low byte first. The bank begins with "bank" and then counts up from the
// seed: its last byte is 7 + 295 = 302, which is 46 in eight bits.
TEST_F(Controls, TheStateTravelsFromOneInstanceToAnotherByteForByte) {
    TestVstProbe::Config().bankSize = 300;
    TestVstProbe::Config().bankSeed = 7;
    Start();
    const std::vector<std::uint8_t> saved = SaveChunk();
    ASSERT_EQ(saved.size(), 356u);
    EXPECT_EQ((std::vector<std::uint8_t>(saved.begin(), saved.begin() + 4)),
              (std::vector<std::uint8_t>{0x64, 0x01, 0, 0})); // 356, little-endian
    EXPECT_EQ(std::memcmp(saved.data() + 56, "bank", 4), 0);
    EXPECT_EQ(saved[60], 7);
    EXPECT_EQ(saved.back(), static_cast<std::uint8_t>(7 + 295));

    // Another instance whose module starts from another bank.
    TestVstProbe::Config().bankSeed = 99;
    CVellocRTASProcess& second = Start();
    host.connected = false;
    // The second instance has to differ before the restore, or the equality at the end would prove
    // nothing.
    ASSERT_NE(SaveChunk(), saved);
    EXPECT_EQ(second.SetStateChunk(KitFourCC("VLQF"),
                                   reinterpret_cast<const SFicPlugInChunk*>(saved.data()),
                                   static_cast<std::int32_t>(saved.size())),
              noErr);
    // The module gets only its own bank, without the adaptor's header.
    EXPECT_EQ(TestVstProbe::Data("setchunk"),
              std::vector<std::uint8_t>(saved.begin() + 56, saved.end()));
    EXPECT_EQ(host.events.size(), 3u) << "every control refreshed";
    EXPECT_EQ(SaveChunk(), saved);
}

TEST_F(Controls, DamagedChunksAreRefusedAndNothingIsReadPastTheirEnd) {
    CVellocRTASProcess& p = Start();
    // A size word larger than the supplied bytes is refused. A size that ends within the header,
    // even a negative one, is accepted: the module gets nothing, yet the controls are refreshed.
    // Otherwise the module gets the size minus the 56 header bytes, so 72 gives 16, and bytes
    // after that size are ignored.
    const struct {
        const char* what;
        std::int32_t supplied;
        std::int32_t sizeWord;
        ComponentResult result;
        std::int32_t moduleBytes; // -1: the module is given nothing
        bool refreshed;
    } cases[] = {
        {"empty", 0, 0, kKitErrBadChunk, -1, false},
        {"shorter than the size word", 3, 0, kKitErrBadChunk, -1, false},
        {"shorter than the header", 55, 72, kKitErrBadChunk, -1, false},
        {"size beyond the record", 72, 1 << 20, kKitErrBadChunk, -1, false},
        {"size one beyond", 72, 73, kKitErrBadChunk, -1, false},
        {"negative size", 72, -5, noErr, -1, true},
        {"header only", 56, 56, noErr, -1, true},
        {"size below the header", 72, 40, noErr, -1, true},
        {"trailing bytes", 80, 72, noErr, 16, true},
        {"exact", 72, 72, noErr, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestVstProbe::Clear();
        host.events.clear();
        // Exactly the supplied bytes on the heap, so that a read past them is caught.
        std::unique_ptr<std::uint8_t[]> record(new std::uint8_t[c.supplied > 0 ? c.supplied : 1]);
        for (std::int32_t k = 0; k < c.supplied; ++k)
            record[k] = static_cast<std::uint8_t>(k);
        // Writes the size word over the first four bytes, low byte first; a record of three bytes
        // has no room for it. The cast to unsigned makes -5 come out as FB FF FF FF.
        if (c.supplied >= 4)
            for (int k = 0; k < 4; ++k)
                record[k] =
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.sizeWord) >> (8 * k));
        EXPECT_EQ(p.SetStateChunk(KitFourCC("VLQF"),
                                  reinterpret_cast<const SFicPlugInChunk*>(record.get()),
                                  c.supplied),
                  c.result);
        const auto given = TestVstProbe::CallsOf("dispatcher");
        if (c.moduleBytes < 0) {
            // Other calls to the module are allowed here; only handing it a chunk isn't.
            for (const auto& call : given)
                EXPECT_NE(call.opcode, effSetChunk);
        } else {
            EXPECT_EQ(TestVstProbe::Data("setchunk").size(),
                      static_cast<std::size_t>(c.moduleBytes));
        }
        EXPECT_EQ(!host.events.empty(), c.refreshed);
    }
    EXPECT_EQ(p.SetStateChunk(KitFourCC("VLQF"), nullptr, 100), kKitErrBadChunk);
}

TEST_F(Controls, OtherChunksAreTheKitsAndEveryChunkIsAnswered) {
    CVellocRTASProcess& p = Start();
    std::int32_t size = 0;
    EXPECT_EQ(p.GetStateChunkSize(CEffectProcess::kControlsChunkID, &size), noErr);
    // The kit's own chunk has the same 56-byte header and then 8 bytes for each of the three
    // controls, 80 in all.
    EXPECT_EQ(size, 56 + 8 * 3);
    // The third ID belongs to neither the adaptor nor the kit, and is answered like the others.
    for (OSType id : {KitFourCC("VLQF"), KitFourCC("ctrl"), KitFourCC("abcd")}) {
        std::int32_t flag = 0;
        EXPECT_EQ(p.AnswerChunkQuery(id, &flag), noErr);
        EXPECT_EQ(flag, 1);
    }
}

TEST_F(Controls, ABankThatGrewAfterTheSizeQueryIsCutAtTheReportedSize) {
    CVellocRTASProcess& p = Start();
    std::int32_t size = 0;
    p.GetStateChunkSize(KitFourCC("VLQF"), &size);
    ASSERT_EQ(size, 72);
    // The module's bank grows to 40 bytes after the query.
    std::vector<std::uint8_t> bigger(40, 0xAB);
    vsthostimpl::SetChunk(p.Plugin(), 0, bigger.data(), 40);
    // Exactly the reported 72 bytes. Copying the grown bank whole would write 56 + 40 = 96. The
    // size in the record has to stay 72 too, and its last byte comes from the sixteenth byte of
    // the new bank.
    std::unique_ptr<std::uint8_t[]> record(new std::uint8_t[72]());
    p.GetStateChunk(KitFourCC("VLQF"), reinterpret_cast<SFicPlugInChunk*>(record.get()));
    EXPECT_EQ(record[0], 72);
    EXPECT_EQ(record[71], 0xAB);
}

TEST_F(Controls, ControlSurfacePages) {
    // Two of the twelve parameters get no control, as with the default module.
    TestVstProbe::Config().numParams = 12; // ten controls
    CVellocRTASProcess& p = Start();
    ASSERT_EQ(p.GetNumControls(), 10);
    const OSType mktl = KitFourCC("MkTL"), other = KitFourCC("PgTL");
    // MkTL puts four controls on a page whether it is asked for 4 or 8 positions, so ten controls
    // need three pages. Other kinds fill every position: ten controls at 3 a page need four. A
    // page size of 0 or less gives no pages, except that MkTL answers -1 with -1.
    const struct {
        OSType kind;
        std::int16_t perPage;
        std::int16_t pages;
    } counts[] = {{mktl, 8, 3},   {other, 8, 2}, {mktl, 4, 3},  {other, 3, 4},
                  {mktl, -1, -1}, {other, 0, 0}, {other, -8, 0}};
    for (const auto& c : counts) {
        std::int16_t pages = 99;
        EXPECT_EQ(p.GetPageCount(c.kind, c.perPage, &pages), noErr);
        EXPECT_EQ(pages, c.pages) << c.perPage;
    }
    // With 8 positions MkTL leaves 0 to 3 empty and starts at 4: page 1, position 5 is 4 + 2 =
    // control 6. Other kinds count straight on, so the same place is 8 + 5 + 1 = 14. Results
    // aren't limited to the ten existing controls, as 12 and 14 show.
    const struct {
        OSType kind;
        std::int16_t perPage, page, position;
        std::int32_t control;
    } places[] = {{mktl, 8, 1, 5, 6},  {mktl, 8, 0, 0, 0},   {mktl, 8, 0, 3, 0},
                  {mktl, 8, 0, 4, 1},  {mktl, 8, 2, 7, 12},  {other, 8, 1, 5, 14},
                  {other, 8, 0, 0, 1}, {mktl, -1, 0, 0, -1}, {mktl, 4, 1, 1, 6}};
    for (const auto& c : places) {
        std::int32_t control = 99;
        EXPECT_EQ(p.GetControlOnPage(c.kind, c.perPage, c.page, c.position, &control), noErr);
        EXPECT_EQ(control, c.control) << c.perPage << " " << c.page << " " << c.position;
    }
    std::int32_t supported = 0;
    EXPECT_EQ(p.IsPageTableSupported(other, &supported), noErr);
    EXPECT_EQ(supported, 1);
}

} // namespace
