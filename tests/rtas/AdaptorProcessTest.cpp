// An adaptor process with the test VST module: its controls, inputs and
// outputs, rendering in slices, MIDI from the host's packets, the transport,
// the MIDI node and its answers to the module's calls; and without a module.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AdaptorTestModule.h"
#include "CPluginControl_VQVST.h"
#include "CVellocRTASGroup.h"
#include "CVellocRTASProcess.h"
#include "TestKitHost.h"
#include "TestVstProbe.h"
#include "ValueMappings.h"
#include "win32/Win32User.h"

namespace {

using adaptor_test::ModuleCallsHost;

// Drives a CVellocRTASProcess from both sides: TestKitHost plays the RTAS host that feeds it
// audio, MIDI packets and transport values, and TestVstProbe records what the loaded test VST
// module is asked to do. A test sets the probe's configuration and the host's fields first, then
// calls Start, acts on the process and reads the probe's calls back in order. The probe is shared
// static state, so it is reset around each test and cleared again wherever calls from starting up
// would get in the way. One further test builds its process without this fixture, to cover the
// case where no module loads.
class Process : public ::testing::Test {
protected:
    void SetUp() override {
        TestVstProbe::ResetConfig();
        TestVstProbe::Clear();
        // The host has to be attached before a process exists, because starting one already asks
        // it for the sample rate and the input channels.
        host.Attach();
    }
    void TearDown() override {
        // The process goes first, while the host is still attached and the module still loaded:
        // its destructor sends the module effMainsChanged and effClose.
        process.reset();
        host.Detach();
        TestVstProbe::ResetConfig();
    }
    // Replaces config before process, so a test that starts twice resets process in between;
    // otherwise the old process would outlive the configuration it was built from.
    CVellocRTASProcess& Start(bool auxiliaryOutputs = false) {
        config = std::make_unique<VstAdaptorConfig>(adaptor_test::MakeConfig(auxiliaryOutputs));
        process = std::make_unique<CVellocRTASProcess>(*config);
        process->InitializeVstEffect();
        EXPECT_TRUE(process->HasModule());
        return *process;
    }
    // Packs index and value of each matching dispatcher call into one number, in call order: pin 1
    // connected gives 1 * 10 + 1 = 11, pin 2 not connected gives 20. This stays readable only
    // while the value is a single digit.
    static std::vector<std::int32_t> Opcodes(std::int32_t opcode) {
        std::vector<std::int32_t> pins;
        for (const auto& c : TestVstProbe::CallsOf("dispatcher"))
            if (c.opcode == opcode)
                pins.push_back(static_cast<std::int32_t>(c.index * 10 + c.value));
        return pins;
    }

    TestKitHost host;
    std::unique_ptr<VstAdaptorConfig> config;
    // Declared after config and host, so that it is destroyed before them even without TearDown.
    std::unique_ptr<CVellocRTASProcess> process;
};

TEST_F(Process, MirrorsTheAutomatableNamedParametersAsControls) {
    CVellocRTASProcess& p = Start();
    // Parameter 2 cannot be automated and parameter 3 has no name.
    ASSERT_EQ(p.GetNumControls(), 3);
    // Control numbers run on without gaps while parameter numbers do not: parameters 2 and 3 are
    // skipped, so control 3 stands for parameter 4.
    const struct {
        std::int32_t control;
        const char* name;
        std::int32_t parameter;
        const char* names;
        float value;
    } expected[] = {
        {1, "p001", 0, "Cutoff\nCuto", 0.0f},
        {2, "p002", 1, "Resonance\nReso", 0.25f},
        {3, "p003", 4, "Mix\nMix", 1.0f},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        auto* c = dynamic_cast<CPluginControl_VQVST*>(p.GetControl(e.control));
        ASSERT_NE(c, nullptr);
        // The number is added to the packed four-character code, so control 2 turns p000 into p002
        // by raising the last character.
        EXPECT_EQ(c->GetID(), KitFourCC("p000") + static_cast<OSType>(e.control));
        EXPECT_EQ(c->GetParameterIndex(), e.parameter);
        EXPECT_EQ(c->GetNames(), e.names);
        EXPECT_TRUE(c->IsAutomatable());
        EXPECT_DOUBLE_EQ(c->GetMin(), 0.0);
        EXPECT_DOUBLE_EQ(c->GetMax(), 1.0);
        EXPECT_DOUBLE_EQ(c->GetStep(), 1.0 / 128.0);
        // The module's unit value is compared after LongFromUnit, since controls hold integers
        // over the whole 32-bit range.
        EXPECT_EQ(c->GetDefaultValue(), LongFromUnit(e.value));
        EXPECT_EQ(p.ControlOfParameter(e.parameter), e.control);
        EXPECT_EQ(p.ParameterOfControl(e.control), e.parameter);
    }
    // Controls count from 1, which leaves 0 free to mean that a parameter has no control.
    EXPECT_EQ(p.ControlOfParameter(2), 0);
    EXPECT_EQ(p.ControlOfParameter(3), 0);
    EXPECT_EQ(p.KitChunkControls(),
              (std::vector<OSType>{KitFourCC("p001"), KitFourCC("p002"), KitFourCC("p003")}));
}

TEST_F(Process, TheTenthControlIdCountsOnInItsLowByte) {
    TestVstProbe::Config().numParams = 12; // 0-11 without 2 and 3: ten controls
    CVellocRTASProcess& p = Start();
    ASSERT_EQ(p.GetNumControls(), 10);
    EXPECT_EQ(p.GetControl(9)->GetID(), KitFourCC("p009"));
    // The addition does not carry in decimal: '0' is 0x30, and 0x30 + 10 is 0x3A, the colon. The
    // id is therefore p00: and not p010.
    EXPECT_EQ(p.GetControl(10)->GetID(), KitFourCC("p00:"));
}

TEST_F(Process, InitialisesTheModuleInOrderAndConnectsOnlyTheHostsInputs) {
    // The module has more inputs than the host has channels, so pins 2 and 3 must be reported as
    // not connected.
    TestVstProbe::Config().numInputs = 4;
    host.inputChannels = 2;
    // The fraction is chosen to tell cutting from rounding: the module must get 44100, where
    // rounding would give 44101.
    host.sampleRate = 44100.7;
    Start();
    const auto opcodes = TestVstProbe::DispatcherOpcodes();
    // Guards the range of four opcodes and the back() below against a list that is too short.
    ASSERT_GE(opcodes.size(), 5u);
    EXPECT_EQ((std::vector<std::int32_t>(opcodes.begin(), opcodes.begin() + 4)),
              (std::vector<std::int32_t>{effIdentify, effSetSampleRate, effSetBlockSize, effOpen}));
    EXPECT_EQ(opcodes.back(), effMainsChanged);
    // Entry 1 is the effSetSampleRate call, as the order checked above has just established.
    EXPECT_FLOAT_EQ(TestVstProbe::CallsOf("dispatcher")[1].opt, 44100.0f) << "a whole number";
    // index * 10 + connected
    EXPECT_EQ(Opcodes(effConnectInput), (std::vector<std::int32_t>{1, 11, 20, 30}));
    EXPECT_EQ(Opcodes(effConnectOutput), (std::vector<std::int32_t>{1, 11}));

    // Inputs 2 and 3 read the silent scratch storage.
    std::vector<float> in(32, 0.25f), out0(32), out1(32);
    // Only two pointers are passed although the module has four inputs, so reading a third entry
    // here would run past the array.
    float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {out0.data(), out1.data()};
    process->RenderBlock(inputs, outputs, 32);
    EXPECT_EQ(TestVstProbe::CallsOf("process").size(), 1u);
    EXPECT_TRUE(TestVstProbe::CallsOf("nonsilent").empty());
    EXPECT_FLOAT_EQ(out0[0], 0.125f);
    EXPECT_FLOAT_EQ(out1[0], 1.125f);
}

TEST_F(Process, DeclaresAnAuxiliaryOutputForEveryPairAfterTheFirst) {
    TestVstProbe::Config().numOutputs = 8;
    CVellocRTASProcess& p = Start(true);
    // Eight outputs make four stereo pairs; the first is the main output, which leaves three.
    const auto& aux = p.KitAuxOutputs();
    ASSERT_EQ(aux.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(aux[j].format, kStemFormatStereo);
        // Channels are numbered from 1 and the main pair takes 1 and 2, so j = 0, 1, 2 give 3, 5
        // and 7. The names count the main pair as well and thus begin at "out 2".
        EXPECT_EQ(aux[j].firstChannel, 2 * (j + 1) + 1);
        EXPECT_EQ(aux[j].name, "Lumo Test out " + std::to_string(j + 2));
    }
    EXPECT_EQ(Opcodes(effConnectOutput),
              (std::vector<std::int32_t>{1, 11, 21, 31, 41, 51, 61, 71}));

    // The host's array: the main stem, then two channels per auxiliary output.
    std::vector<std::vector<float>> channels(8, std::vector<float>(32, -1.0f));
    std::vector<float*> outputs;
    for (auto& c : channels)
        outputs.push_back(c.data());
    std::vector<float> in(32, 0.0f);
    float* inputs[] = {in.data(), in.data()};
    p.RenderBlock(inputs, outputs.data(), 32);
    // Each output is expected to carry its own number, so a swapped or shifted channel shows, and
    // one that was never written would still hold -1.
    for (int c = 0; c < 8; ++c)
        EXPECT_FLOAT_EQ(channels[c][1], 0.001f + c) << "output " << c;
}

TEST_F(Process, WithoutTheSwitchOrWithFewOutputsThereAreNoAuxiliaryOutputs) {
    TestVstProbe::Config().numOutputs = 8;
    EXPECT_TRUE(Start(false).KitAuxOutputs().empty());
    process.reset();
    // Three outputs hold just one whole pair; the single output left over does not become an
    // auxiliary one.
    TestVstProbe::Config().numOutputs = 3;
    EXPECT_TRUE(Start(true).KitAuxOutputs().empty());
}

// Renders count frames at once or in blocks of step frames; answers the two outputs.
std::vector<std::vector<float>> Render(CVellocRTASProcess& p, std::int32_t count,
                                       std::int32_t step) {
    std::vector<std::vector<float>> out(2, std::vector<float>(count));
    std::vector<float> in(count);
    // A ramp with period 17 does not line up with slices of 32: frame 32 has 15/17 where frame 0
    // has 0. A slice that read from the wrong offset would change the output.
    for (std::int32_t i = 0; i < count; ++i)
        in[i] = static_cast<float>(i % 17) / 17.0f;
    // Every call renders a full step, so count must be a multiple of step; otherwise the last
    // block would run past the buffers.
    for (std::int32_t start = 0; start < count; start += step) {
        float* inputs[] = {in.data() + start, in.data() + start};
        float* outputs[] = {out[0].data() + start, out[1].data() + start};
        p.RenderBlock(inputs, outputs, step);
    }
    return out;
}

TEST_F(Process, ALongBlockIsRenderedInSlicesOfAtMost32Frames) {
    // 512 frames in one call must reach the module as 512 / 32 = 16 calls.
    const auto sliced = Render(Start(), 512, 512);
    const auto blocks = TestVstProbe::CallsOf("process");
    ASSERT_EQ(blocks.size(), 16u);
    for (const auto& b : blocks)
        EXPECT_EQ(b.index, 32);
    // The reference run gets a new process, so that both runs begin from the same state and can be
    // compared sample by sample.
    process.reset();
    const auto reference = Render(Start(), 512, 32);
    EXPECT_EQ(sliced, reference);

    // A block that is not a multiple of 32 ends with a shorter slice.
    process.reset();
    // The probe still holds the calls of both runs above, which would otherwise be counted in the
    // list of frames.
    TestVstProbe::Clear();
    Render(Start(), 70, 70);
    std::vector<std::int32_t> frames;
    for (const auto& b : TestVstProbe::CallsOf("process"))
        frames.push_back(b.index);
    EXPECT_EQ(frames, (std::vector<std::int32_t>{32, 32, 6}));
}

TEST_F(Process, HostMidiReachesTheModuleAsEventsAtTheirFrameWithinTheirSlice) {
    CVellocRTASProcess& p = Start();
    // Must come before rendering: packets are read only once the process has a MIDI node.
    p.InitMIDINode();
    ASSERT_NE(p.MidiNodeID(), 0u);
    // Packet times count from the start of the host's block. The module must get the slice and the
    // frame within it: 40 is slice 1, frame 8, and 200 = 6 * 32 + 8 is slice 6, frame 8. The last
    // one, 511, falls on frame 31 of slice 15.
    host.AddMidiPacket(0, {0x90, 60, 100});
    host.AddMidiPacket(5, {0xF8});                      // real time
    host.AddMidiPacket(40, {0xB0, 7, 64, 0xC1, 5});     // control change, program change
    host.AddMidiPacket(100, {0xF0, 0x42, 0x30, 0x00});  // system exclusive over two packets
    // The system-exclusive message ends here, so it takes this packet's time and not that of its
    // first bytes: 101 - 3 * 32 = 5.
    host.AddMidiPacket(101, {0x01, 0xF7, 0xD2, 0x33});  // ... and channel pressure
    host.AddMidiPacket(200, {0xF2, 1, 2, 0xE0, 0, 64}); // song position (not passed), bend
    host.AddMidiPacket(511, {0x80, 60, 0});
    TestVstProbe::Clear();
    Render(p, 512, 512);

    // Each event with the number of slices rendered before it; a system-
    // exclusive message as minus its length.
    std::vector<std::vector<std::int32_t>> seen;
    int slices = 0;
    // The calls are walked in the order they were made. An event must come before the process call
    // of its own slice, so the count of process calls seen so far equals the slice number.
    for (const auto& c : TestVstProbe::Calls()) {
        if (c.what == "process")
            ++slices;
        else if (c.what == "midi")
            seen.push_back({c.opcode, c.index, slices});
        else if (c.what == "sysex")
            seen.push_back({-static_cast<std::int32_t>(c.value), c.index, slices});
    }
    // Short messages are packed with the status in the lowest byte and the data bytes above it.
    // Two messages from one packet share its frame and keep their order.
    const std::vector<std::vector<std::int32_t>> expected = {
        {0x90 | 60 << 8 | 100 << 16, 0, 0},
        {0xF8, 5, 0},
        {0xB0 | 7 << 8 | 64 << 16, 8, 1},
        {0xC1 | 5 << 8, 8, 1},
        {-6, 5, 3},
        {0xD2 | 0x33 << 8, 5, 3},
        {0xE0 | 64 << 16, 8, 6},
        {0x80 | 60 << 8, 31, 15},
    };
    EXPECT_EQ(seen, expected);
    // Both halves of the message arrive joined in one piece, including the start and end bytes.
    EXPECT_EQ(TestVstProbe::Data("sysex"),
              (std::vector<std::uint8_t>{0xF0, 0x42, 0x30, 0x00, 0x01, 0xF7}));
    for (const auto& c : TestVstProbe::CallsOf("midi"))
        EXPECT_EQ(c.value, 24) << "byte size";
}

TEST_F(Process, ABlockOf32FramesGivesTheModuleThePacketOffsetsAsTheyAre) {
    CVellocRTASProcess& p = Start();
    p.InitMIDINode();
    host.AddMidiPacket(17, {0x91, 1, 2});
    TestVstProbe::Clear();
    // The whole block is a single slice, so nothing is subtracted from the packet's offset.
    Render(p, 32, 32);
    const auto midi = TestVstProbe::CallsOf("midi");
    ASSERT_EQ(midi.size(), 1u);
    EXPECT_EQ(midi[0].index, 17);
}

TEST_F(Process, WithoutAMidiNodeNoPacketIsRead) {
    CVellocRTASProcess& p = Start();
    host.AddMidiPacket(0, {0x90, 60, 100});
    Render(p, 32, 32);
    EXPECT_TRUE(TestVstProbe::CallsOf("midi").empty());
}

TEST_F(Process, SetsUpItsMidiNodeWithTheNewestClientTheHostTakes) {
    // The group and the processes below share this one configuration, which is created inside the
    // argument because Start is not used here.
    CVellocRTASGroup group(
        *(config = std::make_unique<VstAdaptorConfig>(adaptor_test::MakeConfig())));
    const struct {
        bool version2, version1;
        std::int32_t expected;
    } cases[] = {{true, true, 2}, {false, true, 1}, {false, false, 0}};
    // The host's answers are set before each process is made, and each round has its own process,
    // so no node is left over from the previous case.
    for (const auto& c : cases) {
        host.acceptMidiClientVersion2 = c.version2;
        host.acceptMidiClientVersion1 = c.version1;
        host.midiNodeNames.clear();
        CVellocRTASProcess p(*config);
        p.InitMIDINode();
        EXPECT_EQ(p.MidiClientVersion(), c.expected);
        // When the host takes neither version, the process stays without a node and registers no
        // name.
        if (c.expected == 0) {
            EXPECT_EQ(p.MidiNodeID(), 0u);
            EXPECT_TRUE(host.midiNodeNames.empty());
            continue;
        }
        ASSERT_NE(p.MidiNodeID(), 0u);
        EXPECT_EQ(
            host.midiNodeNames,
            std::vector<std::string>{"Lumo Plug-In FX " + std::to_string(p.GetProcessNumber())});
        EXPECT_EQ(group.GetProcessMidiNode(p.GetProcessNumber()), 0u) << "only after the update";
        // Creating the node does not yet tell the group about it; only this call makes it
        // available under the process number.
        p.UpdateMIDINode();
        EXPECT_EQ(group.GetProcessMidiNode(p.GetProcessNumber()), p.MidiNodeID());
        p.InitMIDINode(); // a node exists: nothing more
        EXPECT_EQ(host.midiNodeNames.size(), 1u);
    }
}

TEST_F(Process, AnswersTheTransportFromTheHost) {
    CVellocRTASProcess& p = Start();
    host.sampleCount = 12345;
    host.sampleRate = 48000.0;
    // The module gets the address of a VstTimeInfo as an integer answer. The flags in the request
    // say which fields it wants, and the flags in the record say which it got.
    auto* time = reinterpret_cast<VstTimeInfo*>(
        ModuleCallsHost(audioMasterGetTime, 0, kVstNanosValid | kVstTempoValid | kVstTimeSigValid));
    ASSERT_NE(time, nullptr);
    EXPECT_DOUBLE_EQ(time->samplePos, 12345.0);
    EXPECT_DOUBLE_EQ(time->sampleRate, 48000.0);
    EXPECT_EQ(time->flags, kVstNanosValid) << "no tempo or meter without a MIDI node";
    EXPECT_DOUBLE_EQ(time->nanoSeconds, 0.0) << "nothing rendered yet";

    p.InitMIDINode();
    time = reinterpret_cast<VstTimeInfo*>(
        ModuleCallsHost(audioMasterGetTime, 0, kVstTempoValid | kVstTimeSigValid));
    // The nanosecond flag was not requested this time and so is missing, while tempo and meter are
    // now granted.
    EXPECT_EQ(time->flags, kVstTempoValid | kVstTimeSigValid);
    EXPECT_DOUBLE_EQ(time->tempo, 120.0) << "the host said nothing";
    EXPECT_EQ(time->timeSigNumerator, 1);
    EXPECT_EQ(time->timeSigDenominator, 1);
    host.tempo = 96.5;
    host.meterNumerator = 6;
    host.meterDenominator = 8;
    // sampleCount still holds 12345, but without a count from the host the position must fall back
    // to 0.
    host.hasSampleCount = false;
    time = reinterpret_cast<VstTimeInfo*>(
        ModuleCallsHost(audioMasterGetTime, 0, kVstTempoValid | kVstTimeSigValid));
    EXPECT_DOUBLE_EQ(time->tempo, 96.5);
    EXPECT_EQ(time->timeSigNumerator, 6);
    EXPECT_EQ(time->timeSigDenominator, 8);
    EXPECT_DOUBLE_EQ(time->samplePos, 0.0);
}

TEST_F(Process, AnswersTheModulesQuestions) {
    Start();
    // Changed after the start, so the value passed on below must be read from the host at the time
    // of the question.
    host.sampleRate = 96000.0;
    TestVstProbe::Clear();
    // The answer itself is 0; the rate and the block size travel back through dispatcher calls
    // made to the module while it is still asking.
    EXPECT_EQ(ModuleCallsHost(audioMasterGetSampleRate), 0);
    EXPECT_EQ(ModuleCallsHost(audioMasterGetBlockSize), 0);
    const auto calls = TestVstProbe::CallsOf("dispatcher");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].opcode, effSetSampleRate);
    EXPECT_FLOAT_EQ(calls[0].opt, 96000.0f);
    EXPECT_EQ(calls[1].opcode, effSetBlockSize);
    // The module is told the slice length, not the length of the host's blocks.
    EXPECT_EQ(calls[1].value, 32);

    EXPECT_EQ(ModuleCallsHost(audioMasterVersion), 2300);
    EXPECT_EQ(ModuleCallsHost(audioMasterWillReplaceOrAccumulate), 1);
    EXPECT_EQ(ModuleCallsHost(audioMasterGetVendorVersion), 1);
    char text[64] = {};
    EXPECT_EQ(ModuleCallsHost(audioMasterGetProductString, 0, 0, text), 1);
    EXPECT_STREQ(text, "VellocRTAS");
    EXPECT_EQ(ModuleCallsHost(audioMasterGetVendorString, 0, 0, text), 1);
    EXPECT_STREQ(text, "PELK");
    EXPECT_EQ(ModuleCallsHost(audioMasterIdle), 0);
    // Names are matched with their case, as the two spellings of sizeWindow show; an empty and a
    // null name are both answered 0.
    const struct {
        const char* text;
        std::intptr_t answer;
    } canDo[] = {{"sizeWindow", 1}, {"sizewindow", 0}, {"sendVstTimeInfo", 1},
                 {"PELKVelloc", 1}, {"supplyIdle", 0}, {"receiveVstMidiEvent", 1},
                 {"", 0},           {nullptr, 0}};
    for (const auto& c : canDo)
        EXPECT_EQ(ModuleCallsHost(audioMasterCanDo, 0, 0, const_cast<char*>(c.text)), c.answer)
            << (c.text ? c.text : "(none)");
}

TEST_F(Process, MainsOffAndCloseAtTheEnd) {
    Start();
    TestVstProbe::Clear();
    process.reset();
    // Processing is switched off before the module is closed, and nothing else is sent.
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes(),
              (std::vector<std::int32_t>{effMainsChanged, effClose}));
}

TEST(AdaptorProcess, RegistersItsChunkAndMidiAndShowsTheFailureWhenNoModuleLoads) {
    TestKitHost host;
    host.Attach();
    std::vector<std::string> boxes;
    std::vector<UINT> styles;
    // The hook stands in for the user and records each box. It holds references to the two
    // vectors, so it is removed again before they go out of scope.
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
        // The factory returns the kit's base class, so the adaptor's own methods need the cast;
        // the unique_ptr stays the owner.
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

        // Without a module: no controls, nothing rendered, no editor size,
        // and a chunk without module data.
        EXPECT_EQ(process->GetNumControls(), 0);
        std::vector<float> buffer(64, 0.5f);
        // One buffer of 64 frames serves as two channels of 32, used for input and output alike,
        // so any rendering would overwrite the 0.5.
        float* channels[] = {buffer.data(), buffer.data() + 32};
        adaptor->RenderBlock(channels, channels, 32);
        EXPECT_FLOAT_EQ(buffer[0], 0.5f);
        // Filled with ones so that the zeros below prove the size was written and not just left
        // alone.
        Rect rect{1, 1, 1, 1};
        process->GetEditorSize(&rect);
        EXPECT_EQ(rect.bottom, 0);
        EXPECT_EQ(rect.right, 0);
        std::int32_t size = 0;
        EXPECT_EQ(process->GetStateChunkSize(AdaptorConfig().typeID, &size), noErr);
        // This is the length of a record with no module bytes behind its header.
        EXPECT_EQ(size, 56);
    }
    Win32Test::SetMessageBoxHook(nullptr);
    // Comparing with a list of one also proves that the box is shown only once.
    EXPECT_EQ(boxes, std::vector<std::string>{"Failed to activate this VST module\n\n" +
                                              AdaptorConfig().displayName});
    ASSERT_EQ(styles.size(), 1u);
    // Only this bit is tested; the other style bits are left open.
    EXPECT_EQ(styles[0] & 0x1000u, 0x1000u) << "system modal";
    host.Detach();
}

} // namespace
