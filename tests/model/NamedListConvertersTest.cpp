// The numbered-name list converters over the built-in tables and the memory
// image. Tests check the forms of the texts and the sizes of the tables,
// never the built-in names themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/CStringConverterEnumArppat.h"
#include "model/CStringConverterEnumCombiMIDICh.h"
#include "model/CStringConverterEnumDKit.h"
#include "model/CStringConverterEnumMSDSROMMono.h"
#include "model/CStringConverterEnumMSDSROMStereo.h"
#include "model/CStringConverterEnumPresetDrumPattern.h"

namespace {

// A display string holds two texts one after the other, the long and the short one, each closed by
// a NUL. Going through c_str() cuts the copy at the first NUL, so only the long text is left.
std::string Long(const std::string& display) {
    return display.c_str();
}
// Steps over the long text and its NUL to reach the short one, so the string must really hold both
// parts. The two-NUL string of an empty list meets this: the short text starts at index 1 and is
// empty.
std::string Short(const std::string& display) {
    return display.c_str() + std::strlen(display.c_str()) + 1;
}
// Fills a name up to the 24 characters of the name field, as "UP" gets 22 spaces. The name must
// not be longer than 24, because the unsigned subtraction would wrap to a huge count.
std::string Padded(const char* name) {
    return name + std::string(24 - std::strlen(name), ' ');
}

// "NNNN:" or "NNN:" followed by a 24-character name.
void ExpectNumberedName(const std::string& text, int position, int digits) {
    // Eight bytes hold the longest prefix used here: four digits, the colon and the NUL. Position
    // 5 with four digits gives "0005:" and a full text of 29 characters.
    char number[8];
    std::snprintf(number, sizeof number, "%0*d:", digits, position);
    // A failed ASSERT leaves this helper only; the calling test goes on with its next position.
    ASSERT_EQ(static_cast<std::size_t>(digits + 1 + 24), text.size()) << text;
    EXPECT_EQ(number, text.substr(0, static_cast<std::size_t>(digits + 1)));
}

TEST(RomConvertersTest, ListsHaveTheirTableSizesAndNumberedTexts) {
    CStringConverterEnumMSDSROMStereo stereo;
    EXPECT_EQ(-1, stereo.GetRange().maximum);
    // The length is given explicitly because the constructor would otherwise stop at the first NUL
    // and build an empty string.
    EXPECT_EQ(std::string("\0\0", 2), stereo.ToString(0));
    // Without an item the stereo list reports flag 1, while the mono list below reports 0 for a
    // position past its end.
    EXPECT_EQ(1, stereo.GetItemFlag(0));
    EXPECT_EQ(0, stereo.GetItemValue(0));

    struct Case {
        bool drumKit;
        int stereoCount;
        int monoCount;
    } cases[] = {{true, 49, 890}, {false, 6, 421}};
    for (const Case& c : cases) {
        // The stereo converter is reused for both cases, so the second SetList must replace the 49
        // items by 6 and shrink the range with them.
        stereo.SetList(c.drumKit);
        CStringConverterEnumMSDSROMMono mono;
        mono.SetList(c.drumKit);
        EXPECT_EQ(c.stereoCount - 1, stereo.GetRange().maximum);
        EXPECT_EQ(c.monoCount - 1, mono.GetRange().maximum);
        for (int p : {0, c.stereoCount - 1})
            ExpectNumberedName(Long(stereo.ToString(p)), p, 4);
        for (int p : {0, 1, c.monoCount - 1})
            ExpectNumberedName(Long(mono.ToString(p)), p, 4);
        EXPECT_EQ("", Long(mono.ToString(c.monoCount)));
        EXPECT_EQ(1, stereo.GetItemFlag(c.stereoCount));
        EXPECT_EQ(0, stereo.GetItemValue(-1));
        EXPECT_FALSE(mono.GetItemFlag(c.monoCount));
        EXPECT_EQ(0, mono.GetItemValue(c.monoCount));
        // A typed item text finds its own position.
        const int last = c.monoCount - 1;
        EXPECT_EQ(last, mono.FromString(Long(mono.ToString(last)).c_str()));
    }
}

TEST(RomConvertersTest, DrumKitsAreNumberedInternalUserThenGM) {
    std::vector<std::uint8_t> kits(48 * 8728, 0);
    for (int k = 0; k < 48; ++k) {
        // The 24-byte name field is blanked first, because the "Kit" and letter written next fill
        // only four of its bytes.
        std::memset(kits.data() + k * 8728, ' ', 24);
        std::memcpy(kits.data() + k * 8728, "Kit", 3);
        // Letters repeat after 26 kits: kit 31 gets 31 % 26 = 5, an F, and kit 32 gets a G.
        kits[k * 8728 + 3] = static_cast<std::uint8_t>('A' + k % 26);
    }
    CStringConverterEnumDKit dkit;
    EXPECT_EQ(-1, dkit.GetRange().maximum);
    dkit.SetList(kits.data(), 48);
    // The 48 kits of the buffer are followed by 9 GM kits, 57 positions in all, so the last one is
    // 56. Positions 31 and 32 below sit on either side of the change from INT to USER.
    EXPECT_EQ(56, dkit.GetRange().maximum);
    EXPECT_EQ("000:(INT)KitA" + std::string(20, ' '), Long(dkit.ToString(0)));
    EXPECT_EQ("031:(INT)KitF" + std::string(20, ' '), Long(dkit.ToString(31)));
    EXPECT_EQ("032:(USER)KitG" + std::string(20, ' '), Long(dkit.ToString(32)));
    EXPECT_EQ("048:(GM) " + Padded("STANDARD"), Long(dkit.ToString(48)));
    EXPECT_EQ("056:(GM) " + Padded("SFX"), Long(dkit.ToString(56)));
    EXPECT_EQ("", Long(dkit.ToString(57)));
    // Nothing is cached: a renamed kit shows its new name.
    std::memcpy(kits.data() + 5 * 8728, "Renamed", 7);
    EXPECT_EQ("005:(INT)Renamed" + std::string(17, ' '), Long(dkit.ToString(5)));
    EXPECT_EQ(49, dkit.FromString(Long(dkit.ToString(49)).c_str()));
}

TEST(RomConvertersTest, ArpeggioAndDrumPatterns) {
    std::vector<std::uint8_t> user(1028 * 552, 0);
    std::memcpy(user.data(), "MyPattern", 9);
    std::memset(user.data() + 9, ' ', 15);
    CStringConverterEnumArppat arp;
    EXPECT_EQ(-1, arp.GetRange().maximum);
    arp.SetList(user.data(), 1028);
    // Five presets come before the 1028 user patterns, so user pattern n stands at position n + 5
    // and the last, 1027, at 1032.
    EXPECT_EQ(1032, arp.GetRange().maximum);
    EXPECT_EQ("Preset: " + Padded("UP"), Long(arp.ToString(0)));
    EXPECT_EQ("Preset: " + Padded("RANDOM"), Long(arp.ToString(4)));
    EXPECT_EQ("0000: " + Padded("MyPattern"), Long(arp.ToString(5)));
    EXPECT_EQ("1027: ", Long(arp.ToString(1032))); // a NUL name
    // The typed text lacks the trailing spaces of the stored name and still finds its item.
    EXPECT_EQ(5, arp.FromString("0000: MyPattern"));

    CStringConverterEnumPresetDrumPattern patterns;
    EXPECT_EQ(-1, patterns.GetRange().maximum);
    patterns.SetList();
    EXPECT_EQ(700, patterns.GetRange().maximum);
    for (int p : {0, 1, 700})
        ExpectNumberedName(Long(patterns.ToString(p)), p, 3);
}

TEST(CombiMIDIChTest, GlobalChannelIsMarkedAndPosition16HasTheSourceShortText) {
    // The global channel is static state shared by the converters of this class, so it is set
    // without an object and seen by each one made later.
    CStringConverterEnumCombiMIDICh::SetGlobalChannel(0x12); // low four bits: 2
    CStringConverterEnumCombiMIDICh favorite;
    EXPECT_EQ(16, favorite.GetRange().maximum);
    favorite.SetSource("Gch");
    // Channels are shown counting from 1, so position 2 reads "3" plus the mark G. Position 17
    // lies past the range and gives two empty texts.
    struct Case {
        int position;
        const char* longText;
        const char* shortText;
    } cases[] = {{0, "1", "1"},
                 {2, "3G", "3G"},
                 {3, "4", "4"},
                 {15, "16", "16"},
                 {16, "Global Channel", "Gch"},
                 {17, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.longText, Long(favorite.ToString(c.position))) << c.position;
        EXPECT_EQ(c.shortText, Short(favorite.ToString(c.position))) << c.position;
    }
    EXPECT_EQ(2, favorite.FromString("3g")); // equal ignoring case
    EXPECT_EQ(2, favorite.FromString("3"));  // prefix of "3G"
    EXPECT_EQ(16, favorite.FromString("Global Channel"));

    CStringConverterEnumCombiMIDICh noSource;
    // Without a source the short text of position 16 falls back to the long one.
    EXPECT_EQ("Global Channel", Short(noSource.ToString(16)));
    CStringConverterEnumCombiMIDICh::SetGlobalChannel(0);
    // The converter already existed when the channel changed, so the mark is worked out when the
    // text is asked for.
    EXPECT_EQ("1G", Long(noSource.ToString(0)));
}

} // namespace
