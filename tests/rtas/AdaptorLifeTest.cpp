// The adaptor library in the test kit host with the test VST module where its
// configuration points: the host opens the plug-in, finds the effect type,
// inserts an instance, which loads and opens the module through the host
// core, and removes it again. Without the module file the plug-in offers no
// effect type at its next load; with a module that is not one of ours the
// instance says so and stays without a module.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestKitHost.h"
#include "TestVstProbe.h"
#include "rtas/CEffectProcess.h"
#include "vst2/Vst2.h"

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
    // identify, rate, block, open; the parameters, inputs and outputs; mains on
    const auto opcodes = TestVstProbe::DispatcherOpcodes();
    ASSERT_GE(opcodes.size(), 5u);
    EXPECT_EQ((std::vector<std::int32_t>(opcodes.begin(), opcodes.begin() + 4)),
              (std::vector<std::int32_t>{22, 10, 11, 0}));
    EXPECT_EQ(opcodes.back(), 12);
    const auto calls = TestVstProbe::CallsOf("dispatcher");
    EXPECT_FLOAT_EQ(calls[1].opt, 48000.0f);
    EXPECT_EQ(calls[2].value, 32);
    EXPECT_EQ(calls.back().value, 1);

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

// The installed module calls its host, as its editor would.
std::intptr_t ModuleCallsHost(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                              void* ptr, float opt) {
    void* module = dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return 0;
    using Call = std::intptr_t (*)(std::int32_t, std::int32_t, std::intptr_t, void*, float);
    void* symbol = dlsym(module, "TestVstModuleCallHost");
    Call call = nullptr;
    std::memcpy(&call, &symbol, sizeof call);
    const std::intptr_t answer = call ? call(opcode, index, value, ptr, opt) : 0;
    dlclose(module);
    return answer;
}

std::vector<std::uint8_t> SaveChunk(CEffectProcess& process) {
    std::int32_t size = 0;
    EXPECT_EQ(process.GetStateChunkSize(KitFourCC("VLQF"), &size), 0);
    std::vector<std::uint8_t> record(static_cast<std::size_t>(size), 0);
    EXPECT_EQ(
        process.GetStateChunk(KitFourCC("VLQF"), reinterpret_cast<SFicPlugInChunk*>(record.data())),
        0);
    return record;
}

// One instance's whole life in the host, and its state restored into a second.
TEST_F(AdaptorLife, AHostDrivesAnInstanceThroughItsWholeLife) {
    TestVstProbe::ResetConfig();
    TestVstProbe::Config().bankSize = 64;
    TestVstProbe::Config().bankSeed = 3;
    InstallModule("good");
    CEffectType* type = Open();
    ASSERT_NE(type, nullptr);
    std::unique_ptr<CEffectProcess> process(type->CreateProcess());
    ASSERT_NE(process, nullptr);
    process->InitializeVstEffect();
    auto* midi = dynamic_cast<CEffectProcessMIDI*>(process.get());
    auto* audio = dynamic_cast<CEffectProcessRTAS*>(process.get());
    ASSERT_NE(midi, nullptr);
    ASSERT_NE(audio, nullptr);
    midi->InitMIDINode();
    midi->UpdateMIDINode();
    EXPECT_EQ(host.midiNodeNames, std::vector<std::string>{"Lumo Plug-In FX 1"});

    // Controls: the three automatable named parameters, stepped by the host.
    ASSERT_EQ(process->GetNumControls(), 3);
    CPluginControl* resonance = process->GetControl(2);
    EXPECT_EQ(resonance->GetNames(), "Resonance\nReso");
    char text[16];
    resonance->GetValueString(text, sizeof text, resonance->GetValue());
    EXPECT_STREQ(text, "0.25");
    const std::int32_t start = resonance->GetValue();
    process->AdjustControl(2, 1);
    process->AdjustControl(2, 1);
    EXPECT_EQ(resonance->GetValue(), start + 2);
    process->AdjustControl(3, 1);
    EXPECT_EQ(process->GetControl(3)->GetValue(), INT32_MAX);

    // Automation from the module's editor.
    host.events.clear();
    EXPECT_EQ(ModuleCallsHost(audioMasterBeginEdit, 0, 0, nullptr, 0.0f), 1);
    ModuleCallsHost(audioMasterAutomate, 0, 0, nullptr, 1.0f);
    ModuleCallsHost(audioMasterEndEdit, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"touch 1", "touch 1",
                                        "automate 1 " + std::to_string(INT32_MAX), "release 1",
                                        "changed 1 " + std::to_string(INT32_MAX), "release 1"}));

    // MIDI and audio: a block of 100 frames in slices, a note in the third slice.
    host.AddMidiPacket(70, {0x90, 64, 90});
    TestVstProbe::Clear();
    std::vector<float> in(100, 0.5f), left(100), right(100);
    float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {left.data(), right.data()};
    audio->RenderBlock(inputs, outputs, 100);
    host.midiPackets.clear();
    std::vector<std::int32_t> frames;
    for (const auto& c : TestVstProbe::CallsOf("process"))
        frames.push_back(c.index);
    EXPECT_EQ(frames, (std::vector<std::int32_t>{32, 32, 32, 4}));
    const auto notes = TestVstProbe::CallsOf("midi");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].opcode, 0x90 | 64 << 8 | 90 << 16);
    EXPECT_EQ(notes[0].index, 70 - 64);
    EXPECT_FLOAT_EQ(left[99], 0.25f + 0.099f);
    EXPECT_FLOAT_EQ(right[0], 1.25f);

    // The editor, opened and closed by the port, resized by the module.
    Rect rect{};
    process->GetEditorSize(&rect);
    EXPECT_EQ(rect.right, 400);
    std::unique_ptr<CCustomView> view(process->CreateEditorView());
    ASSERT_NE(view, nullptr);
    KitPort port{nullptr, 4, 8};
    TestVstProbe::Clear();
    process->AttachEditor(&port);
    const auto opens = TestVstProbe::CallsOf("editopen");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_NE(opens[0].value, 0) << "a child window to open in";
    EXPECT_EQ(process->IdleEditor(), 7);
    EXPECT_EQ(ModuleCallsHost(audioMasterSizeWindow, 420, 310, nullptr, 0.0f), 1);
    view->GetRect(&rect);
    EXPECT_EQ(rect.right, 420);
    EXPECT_EQ(rect.bottom, 310);
    EXPECT_EQ(host.tokens.size(), 1u);
    process->AttachEditor(nullptr);
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes().back(), effEditClose);
    view.reset();

    // The state saved with the document and restored into a new instance.
    const std::vector<std::uint8_t> saved = SaveChunk(*process);
    ASSERT_EQ(saved.size(), 56u + 64u);
    EXPECT_EQ(saved[0], 120);
    process.reset();
    TestVstProbe::Config().bankSeed = 200;
    std::unique_ptr<CEffectProcess> restored(type->CreateProcess());
    restored->InitializeVstEffect();
    EXPECT_NE(SaveChunk(*restored), saved);
    EXPECT_EQ(restored->SetStateChunk(KitFourCC("VLQF"),
                                      reinterpret_cast<const SFicPlugInChunk*>(saved.data()),
                                      static_cast<std::int32_t>(saved.size())),
              0);
    EXPECT_EQ(TestVstProbe::Data("setchunk"),
              std::vector<std::uint8_t>(saved.begin() + 56, saved.end()));
    EXPECT_EQ(SaveChunk(*restored), saved);

    TestVstProbe::Clear();
    restored.reset();
    EXPECT_EQ(TestVstProbe::DispatcherOpcodes(), (std::vector<std::int32_t>{12, 1}));
    Close();
    TestVstProbe::ResetConfig();
}

} // namespace
