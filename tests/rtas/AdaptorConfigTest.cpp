// The adaptor's configuration string, its helpers, the plug-in group and the
// effect type it offers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CVellocRTASGroup.h"
#include "VstAdaptorConfig.h"
#include "rtas/CEffectProcess.h"

namespace {

// Five fields separated by tabs: names, module path, type ID, category and the flag for auxiliary
// outputs. A newline inside the first field parts the long name from the short one.
const char* const kShipped =
    "Lumo Plug-In FX\nLUFX\tPELK\\Plug-Ins\\VST\\Lumo Plug-In FX.dll\tVLQF\tnone\t0";

// A module finder that finds every path, under a fixed folder.
std::string FindAnything(const std::string& relative) {
    // The path is passed on as it comes, so the tests can see that the configuration hands over
    // the backslashes unchanged.
    return "/common/" + relative;
}
std::string FindNothing(const std::string&) {
    return {};
}

// The manufacturer and the version don't occur in the string, so they have to come from the
// configuration itself. The names field serves both the plug-in and its type, while displayName
// takes only its first line.
TEST(AdaptorConfig, ParsesTheShippedString) {
    const VstAdaptorConfig config(kShipped, &FindAnything);
    EXPECT_EQ(config.manufacturerNames, "PELK Inc.\nPelk");
    EXPECT_EQ(config.manufacturerID, 0x50656C6Bu); // 'Pelk'
    EXPECT_EQ(config.plugInNames, "Lumo Plug-In FX\nLUFX");
    EXPECT_EQ(config.plugInVersion, 1);
    EXPECT_EQ(config.modulePath, "/common/PELK\\Plug-Ins\\VST\\Lumo Plug-In FX.dll");
    EXPECT_EQ(config.typeNames, "Lumo Plug-In FX\nLUFX");
    EXPECT_EQ(config.typeID, 0x564C5146u); // 'VLQF'
    EXPECT_EQ(config.productID, config.typeID);
    EXPECT_EQ(config.category, 0);
    EXPECT_EQ(config.displayName, "Lumo Plug-In FX");
    EXPECT_FALSE(config.auxiliaryOutputs);
    EXPECT_TRUE(config.modulePresent);
}

TEST(AdaptorConfig, FieldTable) {
    // The keyword "synth" is matched with its case, so "Synth" falls back to category 0. Fields
    // that are absent or empty give zeros instead of an error. For the auxiliary outputs any of
    // the numbers 1 and 12 switches them on, while text that isn't a number leaves them off.
    const struct {
        const char* name;
        std::string text;
        std::int32_t category;
        std::uint32_t typeID;
        bool aux;
        std::string displayName;
    } cases[] = {
        {"synth keyword", "A\tm\tABCD\tsynth\t0", 2048, 0x41424344u, false, "A"},
        {"capital Synth", "A\tm\tABCD\tSynth\t0", 0, 0x41424344u, false, "A"},
        {"five-character id keeps its last four", "A\tm\tABCDE\tnone\t0", 0, 0x42434445u, false,
         "A"},
        {"short id", "A\tm\tAB\tnone\t0", 0, 0x4142u, false, "A"},
        {"aux outputs on", "A\tm\tABCD\tnone\t1", 0, 0x41424344u, true, "A"},
        {"aux outputs as a larger number", "A\tm\tABCD\tnone\t12", 0, 0x41424344u, true, "A"},
        {"aux field not a number", "A\tm\tABCD\tnone\tyes", 0, 0x41424344u, false, "A"},
        {"missing fields", "Only names\nON", 0, 0u, false, "Only names"},
        {"empty id field", "A\tm\t\tsynth", 2048, 0u, false, "A"},
        {"trailing tab", "A\tm\tABCD\tsynth\t", 2048, 0x41424344u, false, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VstAdaptorConfig config(c.text, &FindAnything);
        EXPECT_EQ(config.category, c.category);
        EXPECT_EQ(config.typeID, c.typeID);
        EXPECT_EQ(config.auxiliaryOutputs, c.aux);
        EXPECT_EQ(config.displayName, c.displayName);
        EXPECT_EQ(config.manufacturerID, 0x50656C6Bu);
    }
}

// Even the manufacturer and version, which the other strings get without asking, stay unset here.
// The finder would accept any path, so the empty modulePath shows that its answer isn't used for
// an empty string.
TEST(AdaptorConfig, AnEmptyStringLeavesTheWholeRecordEmpty) {
    const VstAdaptorConfig config("", &FindAnything);
    EXPECT_EQ(config.manufacturerNames, "");
    EXPECT_EQ(config.manufacturerID, 0u);
    EXPECT_EQ(config.plugInNames, "");
    EXPECT_EQ(config.plugInVersion, 0);
    EXPECT_EQ(config.modulePath, "");
    EXPECT_EQ(config.typeID, 0u);
    EXPECT_EQ(config.displayName, "");
    EXPECT_FALSE(config.auxiliaryOutputs);
    EXPECT_FALSE(config.modulePresent);
}

TEST(AdaptorConfig, OnlyTheFirst127CharactersCount) {
    // 121 letters, a tab, "m" and another tab make 124 characters, which leaves room for three of
    // the four ID letters. The cut also drops the category and the flag, so both fall back to
    // their defaults.
    const std::string names(121, 'n');
    const VstAdaptorConfig config(names + "\tm\tABCD\tsynth\t1", &FindAnything);
    // Cut after 127 characters: "...\tm\tABC" is all that is left.
    EXPECT_EQ(config.typeID, 0x414243u);
    EXPECT_EQ(config.category, 0);
    EXPECT_FALSE(config.auxiliaryOutputs);
}

TEST(AdaptorConfig, NoModuleFileMeansNoModule) {
    const VstAdaptorConfig config(kShipped, &FindNothing);
    EXPECT_EQ(config.modulePath, "");
    EXPECT_FALSE(config.modulePresent);
}

// Indexes start at 0. Neighbouring separators enclose an empty field and aren't merged, so "c" in
// "a\t\tc" is field 2. An index past the end, a negative one and null text all give an empty
// string.
TEST(AdaptorConfigHelpers, SplitField) {
    const struct {
        const char* text;
        int index;
        char separator;
        const char* field;
    } cases[] = {
        {"a\tb\tc", 0, '\t', "a"},
        {"a\tb\tc", 2, '\t', "c"},
        {"a\t\tc", 1, '\t', ""},
        {"a\tb", 2, '\t', ""},
        {"a\tb\t", 2, '\t', ""},
        {"", 0, '\t', ""},
        {nullptr, 0, '\t', ""},
        {"long\nshort", 0, '\n', "long"},
        {"long\nshort", 1, '\n', "short"},
        {"x", -1, '\t', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(SplitField(c.text, c.index, c.separator), c.field);
    }
}

TEST(AdaptorConfigHelpers, MakeFourCharCode) {
    EXPECT_EQ(MakeFourCharCode("VLQF"), 0x564C5146u);
    // Each character moves the earlier ones up by eight bits, so with five characters the first
    // drops out of the 32-bit result.
    EXPECT_EQ(MakeFourCharCode("ABCDE"), MakeFourCharCode("BCDE"));
    EXPECT_EQ(MakeFourCharCode(""), 0u);
    EXPECT_EQ(MakeFourCharCode("A"), 0x41u);
    // A character above 0x7F counts as negative and sets the bits above it.
    EXPECT_EQ(MakeFourCharCode("\xC0"), 0xFFFFFFC0u);
    // The literal is split because \x takes in all hex digits that follow, and A to D are hex
    // digits. The four later characters push the first one out, along with the high bits it set.
    EXPECT_EQ(MakeFourCharCode("\xC0"
                               "ABCD"),
              0x41424344u);
}

// Gives each test a fresh temporary folder with a small text file in the module's place. The tests
// look the file up and create an effect type from its path, and no loadable library is needed for
// that.
class ModuleFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/rtas_config_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder + "/PELK/Plug-Ins/VST");
        std::ofstream(folder + "/PELK/Plug-Ins/VST/Lumo Plug-In FX.so") << "module";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

// Both kinds of slash lead to the same file, and a slash at the end of the folder isn't doubled in
// the result. Only a file counts: an existing directory such as PELK gives an empty path.
TEST_F(ModuleFolder, FindVstModulePathUnder) {
    EXPECT_EQ(FindVstModulePathUnder(folder, "PELK\\Plug-Ins\\VST\\Lumo Plug-In FX.so"),
              folder + "/PELK/Plug-Ins/VST/Lumo Plug-In FX.so");
    EXPECT_EQ(FindVstModulePathUnder(folder + "/", "PELK/Plug-Ins/VST/Lumo Plug-In FX.so"),
              folder + "/PELK/Plug-Ins/VST/Lumo Plug-In FX.so");
    EXPECT_EQ(FindVstModulePathUnder(folder, "PELK\\Plug-Ins\\VST\\Other.so"), "");
    EXPECT_EQ(FindVstModulePathUnder(folder, ""), "") << "the folder itself is no module";
    EXPECT_EQ(FindVstModulePathUnder(folder, "PELK"), "");
    EXPECT_EQ(FindVstModulePathUnder("", "PELK\\Plug-Ins\\VST\\Lumo Plug-In FX.so"), "");
    EXPECT_EQ(FindVstModulePathUnder(folder, std::string(300, 'x')), "") << "too long";
}

TEST_F(ModuleFolder, TheEffectTypeFollowsTheModuleFile) {
    auto finder = [this](const std::string& relative) {
        return FindVstModulePathUnder(folder, relative);
    };
    const std::string text =
        "Lumo Plug-In FX\nLUFX\tPELK\\Plug-Ins\\VST\\Lumo Plug-In FX.so\tVLQF\tsynth\t1";
    {
        const VstAdaptorConfig config(text, finder);
        std::unique_ptr<CEffectType> type(CreateAdaptorEffectType(config));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetTypeID(), 0x564C5146u);
        EXPECT_EQ(type->GetProductID(), 0x564C5146u);
        EXPECT_EQ(type->GetCategory(), 2048);
        EXPECT_EQ(type->GetTypeNames(), "Lumo Plug-In FX\nLUFX");
        EXPECT_EQ(type->GetSampleRateSupport(), 6);
        EXPECT_EQ(type->GetInputStemFormat(), 1);
        EXPECT_EQ(type->GetOutputStemFormat(), 1);
        // The string ends in 1 here. AdaptorGroup below uses one that ends in 0 and expects 29
        // alone.
        EXPECT_EQ(type->GetGestalts(), (std::vector<std::int32_t>{29, 41, 30}));
    }
    std::filesystem::remove(folder + "/PELK/Plug-Ins/VST/Lumo Plug-In FX.so");
    {
        // The configuration is built anew after the file is removed, because it holds the path and
        // the presence flag from its own construction. An earlier one would still describe the
        // module as present.
        const VstAdaptorConfig config(text, finder);
        EXPECT_EQ(CreateAdaptorEffectType(config), nullptr);
        CVellocRTASGroup group(config);
        // Without a module the group builds no effect type at all; it doesn't offer one that can't
        // run.
        group.BuildEffectTypes();
        EXPECT_EQ(group.GetNumEffectTypes(), 0);
    }
}

TEST(AdaptorGroup, DeclaresManufacturerPlugInAndTheEffectType) {
    const VstAdaptorConfig config(kShipped, &FindAnything);
    CVellocRTASGroup group(config);
    EXPECT_EQ(group.GetManufacturerNames(), "PELK Inc.\nPelk");
    EXPECT_EQ(group.GetManufacturerID(), 0x50656C6Bu);
    EXPECT_EQ(group.GetPlugInNames(), "Lumo Plug-In FX\nLUFX");
    EXPECT_EQ(group.GetPlugInVersion(), 1);
    EXPECT_EQ(group.GetGestalts(), std::vector<std::int32_t>{14});
    // The effect types exist only after this call, so it has to come before the count and
    // GetEffectType.
    group.BuildEffectTypes();
    ASSERT_EQ(group.GetNumEffectTypes(), 1);
    CEffectType* type = group.GetEffectType(0);
    EXPECT_EQ(type->GetGestalts(), std::vector<std::int32_t>{29}) << "no auxiliary outputs";
    // The caller owns the new process, hence the unique_ptr, while the type above stays a plain
    // pointer that the test doesn't delete. The casts below give null unless the process is of
    // both the MIDI and the RTAS kind.
    std::unique_ptr<CEffectProcess> process(type->CreateProcess());
    EXPECT_NE(dynamic_cast<CEffectProcessMIDI*>(process.get()), nullptr);
    EXPECT_NE(dynamic_cast<CEffectProcessRTAS*>(process.get()), nullptr);
}

} // namespace
