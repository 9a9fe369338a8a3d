/*
 * Turns references to stored sounds into sounds, categories, drum kits and display text.
 * References come in three forms: a flat index with 128 numbers a bank, a list position with a
 * number, and a bank number, which for programs skips 5. The bank lists are addressed by position,
 * so functions that take a bank number convert it first. Category searches start from the sound's
 * stored category byte and then scan the category lists, while drum lookups go from program to kit
 * to key block. Failures come back as null, -1, a 255 reference or placeholder text, depending on
 * the function.
 */
#include "model/SoundReferences.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "model/CCategoryListImpl.h"
#include "model/CProgEditSectionImpl.h"
#include "model/CStringConverterEnumMSDSROMMono.h"
#include "model/CStringConverterEnumMSDSROMStereo.h"
#include "model/CategoryNames.h"
#include "model/GMBankMap.h"
#include "model/GMDrumKits.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/MemoryImage.h"
#include "model/MemoryImageLock.h"
#include "model/NumericAccessors.h"
#include "model/remoteapi/IHostProxy.h"
#include "model/remoteapi/IRemoteSynth.h"

const char* const kNoSoundName = "------------------------";

namespace {

constexpr std::int32_t kProgramBankPositions = 16;
constexpr std::int32_t kCombiBankPositions = 3;
// Counted as a list position, not as a bank number: positions 6 to 14 are the variation banks and
// 15 is the GM drum bank.
constexpr std::int32_t kFirstVariationBank = 6;
constexpr std::int32_t kGMDrumBank = 15;
constexpr std::int32_t kCategoryParam = 256;
constexpr std::int32_t kSubCategoryParam = 257;
constexpr std::uint32_t kProgramKindOffset = 1288;
constexpr std::uint8_t kDrumProgramKind = 2;
constexpr std::uint32_t kDrumKitNumberOffset = 1382;
constexpr std::int32_t kDrumTrackProgramParam = 0x0900;
constexpr std::uint32_t kDrumTrackOffByte = 1270;
constexpr std::uint8_t kDrumTrackOffBit = 0x20;
// These two bytes form a flat program index in which the high byte weighs 128, not 256: high 5 and
// low 10 make 650, which is position 5, number 10.
constexpr std::uint32_t kPart16ProgramLow = 1936;
constexpr std::uint32_t kPart16ProgramHigh = 1937;
constexpr std::int32_t kFirstGMKitNumber = 144;
constexpr std::uint32_t kKeyBlockOffset = 24;
constexpr std::uint32_t kKeyBlockSize = 68;
constexpr std::int32_t kFavoriteCount = 64;

const char* const kProgramBankNames[kProgramBankPositions] = {
    "A",    "B",    "C",    "D",    "U",    "GM",   "g(1)", "g(2)",
    "g(3)", "g(4)", "g(5)", "g(6)", "g(7)", "g(8)", "g(9)", "g(d)",
};
const char* const kCombiBankNames[kCombiBankPositions] = {"A", "B", "U"};
// Bank number of each list position. Number 5 is left out, so position 4 is bank 4 but position 5
// is bank 6 and position 15 is bank 16. The tests for a bank above 5 or a position from 5 up,
// found throughout this code, depend on that gap and must change together with the map.
const std::int32_t kProgramBankMap[kProgramBankPositions] = {0, 1,  2,  3,  4,  6,  7,  8,
                                                             9, 10, 11, 12, 13, 14, 15, 16};

bool IsProgramMode(std::int32_t mode) {
    return mode == 2 || mode == 3;
}

// Modes 0 and 2 have a category byte to read. Callers take -1 to mean that the mode has none, and
// they report that differently from a failed read.
std::int32_t CategoryOffsetOf(std::int32_t mode) {
    return mode == 0   ? static_cast<std::int32_t>(kCombiCategoryOffset)
           : mode == 2 ? static_cast<std::int32_t>(kProgramCategoryOffset)
                       : -1;
}

// One byte of a stored sound; -1 when it cannot be read.
std::int32_t ReadByte(const W35807::ISound* sound, std::uint32_t offset) {
    std::uint8_t b = 0;
    // A failed read gives -1, which lies outside the byte range 0 to 255 and so cannot be mistaken
    // for data.
    if (sound == nullptr || sound->Read(&b, offset, 1) != 1)
        return -1;
    return b;
}

CCategoryListImpl* CategoryList(W35807::IRemoteSynth* synth, std::int32_t mode,
                                std::int32_t category) {
    if (synth == nullptr)
        return nullptr;
    W35807::IBankList* holder = synth->GetCategoryList(mode);
    if (holder == nullptr)
        return nullptr;
    // The cast gives null both for a missing category and for a bank of another type, so callers
    // need just one test.
    return dynamic_cast<CCategoryListImpl*>(holder->GetBank(category));
}

std::string ThreeDigits(std::int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// The position of ref in the category lists, searched cyclically from list
// `start`; -1 when no list holds it.
std::int32_t SearchCategoryLists(W35807::IBankList* holder, std::int32_t start, const SoundRef& ref,
                                 std::int32_t* category) {
    const std::int32_t count = holder->GetCount();
    for (std::int32_t k = 0; k < count; ++k) {
        // Wraps round so that each list is tried once: with 4 lists and start 3 the order is 3, 0,
        // 1, 2. The start must not be negative, which is why callers check the stored category
        // first.
        const std::int32_t listIndex = (start + k) % count;
        auto* list = dynamic_cast<CCategoryListImpl*>(holder->GetBank(listIndex));
        if (list == nullptr)
            continue;
        for (std::int32_t i = 0; i < list->GetCount(); ++i) {
            SoundRef entry{};
            list->GetIndex(&entry, i);
            if (entry == ref) {
                // Written on a match alone; after a failed search the caller's variable keeps its
                // old value.
                if (category != nullptr)
                    *category = listIndex;
                return i;
            }
        }
    }
    return -1;
}

// The category byte's category of a stored sound (mode 0 or 2; 0 in other
// modes); -1 when the sound cannot be read.
std::int32_t StoredCategory(W35807::IRemoteSynth* synth, std::int32_t mode, const SoundRef& ref) {
    if (ref.bank == kNoSoundField || ref.number == kNoSoundField ||
        ref.bank >= kProgramBankPositions)
        return -1;
    W35807::ISound* sound = FindStoredSound(synth, mode, ref.bank, ref.number);
    if (sound == nullptr)
        return -1;
    const std::int32_t offset = CategoryOffsetOf(mode);
    // A mode without a category byte reports 0, which lets a search begin at the first list, but
    // the sound must still exist.
    if (offset < 0)
        return 0;
    const std::int32_t b = ReadByte(sound, static_cast<std::uint32_t>(offset));
    return b < 0 ? -1 : CategoryOfByte(static_cast<std::uint8_t>(b));
}

std::string NameOrDashes(W35807::ISound* sound) {
    return sound != nullptr ? sound->GetName() : kNoSoundName;
}

} // namespace

// ---- shared lookups --------------------------------------------------------------

W35807::ISound* FindStoredSound(W35807::IRemoteSynth* synth, std::int32_t mode,
                                std::int32_t position, std::int32_t number) {
    if (synth == nullptr)
        return nullptr;
    W35807::IBankList* list = synth->GetBankList(mode);
    W35807::IBank* bank = list != nullptr ? list->GetBank(position) : nullptr;
    return bank != nullptr ? bank->GetSound(number) : nullptr;
}

// Takes the kit code as stored in a program: user kits count from 0 and GM kits from 144. A code
// outside both ranges gives null before anything is decoded; the others are translated by
// DecodeDrumKit for the lookup.
const std::uint8_t* FindDrumKit(W35807::IRemoteSynth* synth, std::int32_t kitNumber) {
    const bool user =
        kitNumber >= 0 && kitNumber < static_cast<std::int32_t>(MemoryImageLayout::kDrumKitCount);
    const bool gm =
        kitNumber >= kFirstGMKitNumber && kitNumber < kFirstGMKitNumber + kGMDrumKitCount;
    if (!user && !gm)
        return nullptr;
    return CProgEditSectionImpl::FindDrumKit(
        dynamic_cast<IHostProxy*>(synth), CAcccessorU16SampleNumWithDKIT::DecodeDrumKit(kitNumber));
}

// Byte 1 of an entry is non-zero for a program and zero for a combi, byte 2 is the bank position
// and byte 3 the number. So 1, 5, 10 in those bytes name the program at position 5, number 10.
// With clampCombiBank set, a combi bank of 7 is read as 2; program banks are not clamped.
W35807::ISound* FindFavoriteSound(W35807::IRemoteSynth* synth, const std::uint8_t* entry,
                                  bool clampCombiBank) {
    if (synth == nullptr || entry == nullptr)
        return nullptr;
    std::uint8_t bytes[4];
    {
        // One copy under the lock keeps type, bank and number from the same state of the entry.
        // The guard ends with this block, so the lookup below runs on the copy.
        MemoryImageGuard guard(MemoryImageLock());
        std::memcpy(bytes, entry, sizeof bytes);
    }
    const bool program = bytes[1] != 0;
    std::int32_t bank = bytes[2];
    if (!program && clampCombiBank && bank > 2)
        bank = 2;
    return FindStoredSound(synth, program ? 2 : 0, bank, bytes[3]);
}

// ---- reference arithmetic ----------------------------------------------------

void IndexToSoundRef(SoundRef* out, std::int32_t n) {
    // The bank written is a list position, so 650 becomes {5, 10}. Nothing is range-checked; the
    // parts are just cut to a byte.
    if (out == nullptr)
        return;
    *out = {static_cast<std::uint8_t>((n / 128) & 0xFF),
            static_cast<std::uint8_t>((n % 128) & 0xFF)};
}

std::int32_t ProgramBankIndexToNumber(std::int32_t position) {
    return position >= 0 && position < kProgramBankPositions ? kProgramBankMap[position] : -1;
}

void MakeSoundRef(SoundRef* out, std::int32_t bank, std::int32_t number, std::int32_t mode) {
    if (out == nullptr)
        return;
    // Banks 6 to 16 move down to positions 5 to 15, the reverse of the step in SplitSoundRef:
    // program bank 6, number 10 is stored as {5, 10}.
    if (IsProgramMode(mode) && bank > 5)
        --bank;
    *out = {static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)};
}

bool SplitSoundRef(const SoundRef& ref, std::int32_t* bank, std::int32_t* number,
                   std::int32_t mode) {
    std::int32_t b = ref.bank;
    const bool valid = ref.bank != kNoSoundField && ref.number != kNoSoundField;
    // A reference with 255 in either field names no sound and is not shifted. The outputs are
    // filled in even then, so the return value has to be checked.
    if (valid && IsProgramMode(mode) && b >= 5)
        ++b;
    if (bank != nullptr)
        *bank = b;
    if (number != nullptr)
        *number = ref.number;
    return valid;
}

// Splits a flat index at 128 numbers a bank. The mode sets the highest index accepted: 383 for
// modes 0 and 1, 2047 for 2 and 3, and 127 for 4, while other modes have no upper limit. In mode
// 2, index 650 gives bank 6, number 10. When the result is false, neither output has been written.
bool IndexToBankAndNumber(std::int32_t n, std::int32_t* bank, std::int32_t* number,
                          std::int32_t mode) {
    // A negative index names no sound (and must not index the bank map).
    if (n < 0)
        return false;
    const std::int32_t position = n / 128;
    switch (mode) {
    case 0:
    case 1:
        if (position >= kCombiBankPositions)
            return false;
        break;
    case 2:
    case 3:
        if (position >= kProgramBankPositions)
            return false;
        break;
    case 4:
        if (position != 0)
            return false;
        break;
    default:
        break;
    }
    if (number != nullptr)
        *number = n % 128;
    // The switch above has already kept program positions below 16, so the map is not read past
    // its end.
    if (bank != nullptr)
        *bank = IsProgramMode(mode) ? kProgramBankMap[position] : position;
    return true;
}

std::int32_t GetBankCount(W35807::IRemoteSynth* synth, std::int32_t mode) {
    // Mode 8 counts as one bank without asking the synth, so the answer is 1 even when synth is
    // null.
    if (mode == 8)
        return 1;
    W35807::IBankList* list = synth != nullptr ? synth->GetBankList(mode) : nullptr;
    return list != nullptr ? list->GetCount() : 0;
}

// Bit 0x80 of a GM map entry marks a placeholder. The variation map is one run of rows starting at
// position 6, so position 8, number 10 reads entry 2 * kGMProgramsPerBank + 10. Numbers from
// kGMProgramsPerBank up are turned away first, because they would run into the next row. Positions
// below 6 have no map and give false.
bool IsGMPlaceholderProgram(const SoundRef& ref) {
    if (ref.number >= kGMProgramsPerBank)
        return false;
    if (ref.bank >= kFirstVariationBank && ref.bank < kGMDrumBank) {
        const std::uint8_t b =
            GetGMVariationMap()[(ref.bank - kFirstVariationBank) * kGMProgramsPerBank + ref.number];
        return (b & 0x80) != 0;
    }
    if (ref.bank == kGMDrumBank)
        return (GetGMDrumBankMap()[ref.number] & 0x80) != 0;
    return false;
}

// ---- categories ----------------------------------------------------------------

namespace {
// A null synth reads as 0, whereas another mode or a missing section reads as -1, so 0 alone does
// not prove that a value was read.
std::int32_t GetCurrentParam(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t id) {
    if (synth == nullptr)
        return 0;
    if (mode != 0 && mode != 2)
        return -1;
    W35807::ISection* section = synth->GetSoundSection(mode);
    return section != nullptr ? section->GetValue(id) : -1;
}

// True tells that there was a synth, not that a value was written: other modes and a missing
// section are passed over silently.
bool SetCurrentParam(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t id,
                     std::int32_t value) {
    if (synth == nullptr)
        return false;
    if (mode == 0 || mode == 2) {
        if (W35807::ISection* section = synth->GetSoundSection(mode))
            section->SetValue(id, value);
    }
    return true;
}
} // namespace

std::int32_t GetCurrentSoundCategory(W35807::IRemoteSynth* synth, std::int32_t mode) {
    return GetCurrentParam(synth, mode, kCategoryParam);
}

std::int32_t GetCurrentSoundSubCategory(W35807::IRemoteSynth* synth, std::int32_t mode) {
    return GetCurrentParam(synth, mode, kSubCategoryParam);
}

bool SetCurrentSoundCategory(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t value) {
    return SetCurrentParam(synth, mode, kCategoryParam, value);
}

bool SetCurrentSoundSubCategory(W35807::IRemoteSynth* synth, std::int32_t mode,
                                std::int32_t value) {
    return SetCurrentParam(synth, mode, kSubCategoryParam, value);
}

// Category and sub-category come out of the same stored byte. A mode without that byte gives 0 for
// both and does not look the sound up. When the result is -1, subCategory has not been written.
std::int32_t GetSoundCategory(W35807::IRemoteSynth* synth, std::int32_t mode, const SoundRef& ref,
                              std::int32_t* subCategory) {
    if (synth == nullptr || ref.bank == kNoSoundField || ref.number == kNoSoundField ||
        ref.bank >= kProgramBankPositions)
        return -1;
    const std::int32_t offset = CategoryOffsetOf(mode);
    if (offset < 0) {
        if (subCategory != nullptr)
            *subCategory = 0;
        return 0;
    }
    const std::int32_t b = ReadByte(FindStoredSound(synth, mode, ref.bank, ref.number),
                                    static_cast<std::uint32_t>(offset));
    if (b < 0)
        return -1;
    if (subCategory != nullptr)
        *subCategory = SubCategoryOfByte(static_cast<std::uint8_t>(b));
    return CategoryOfByte(static_cast<std::uint8_t>(b));
}

std::int32_t GetSoundCategoryByBank(W35807::IRemoteSynth* synth, std::int32_t mode,
                                    std::int32_t bank, std::int32_t number,
                                    std::int32_t* subCategory) {
    // Bank 16 is the highest program bank number and becomes position 15 below; 255 in either
    // field means no sound.
    if (bank < 0 || bank == 255 || bank > 16 || number == 255)
        return -1;
    if (IsProgramMode(mode) && bank > 5)
        --bank;
    const SoundRef ref{static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)};
    return GetSoundCategory(synth, mode, ref, subCategory);
}

// Takes a list position, not a bank number. The special results differ: 255 for a mode without a
// category byte, -1 for a missing or unreadable sound.
std::int32_t GetSoundSubCategory(W35807::IRemoteSynth* synth, std::int32_t mode,
                                 std::int32_t position, std::int32_t number) {
    if (synth == nullptr || position == 255 || number == 255)
        return -1;
    const std::int32_t offset = CategoryOffsetOf(mode);
    if (offset < 0)
        return 255;
    const std::int32_t b = ReadByte(FindStoredSound(synth, mode, position, number),
                                    static_cast<std::uint32_t>(offset));
    return b < 0 ? -1 : SubCategoryOfByte(static_cast<std::uint8_t>(b));
}

// Looks first in the list that the sound's own category byte names, then in the others, so a sound
// listed under another category is still found. The result is the zero-based place in that list,
// with the list itself in category. A missing synth or an empty set of lists gives 0, the same
// value as a first place, while an unreadable or unlisted sound gives -1.
std::int32_t FindSoundInCategory(W35807::IRemoteSynth* synth, std::int32_t mode,
                                 const SoundRef& ref, std::int32_t* category) {
    if (synth == nullptr)
        return 0;
    W35807::IBankList* holder = synth->GetCategoryList(mode);
    if (holder == nullptr || holder->GetCount() <= 0)
        return 0;
    const std::int32_t stored = StoredCategory(synth, mode, ref);
    if (stored < 0)
        return -1;
    // The remainder keeps the start inside the lists when the byte names a category beyond them:
    // category 20 with 18 lists starts at list 2.
    return SearchCategoryLists(holder, stored % holder->GetCount(), ref, category);
}

// The no-sound reference is stored before the lookup, so a missing or empty category still leaves
// a defined result. An n past the end picks the last entry: n = 200 in a list of 50 gives entry
// 49.
void GetSoundRefInCategory(SoundRef* out, W35807::IRemoteSynth* synth, std::int32_t mode,
                           std::int32_t category, std::int32_t n) {
    if (out == nullptr)
        return;
    *out = kNoSoundRef;
    CCategoryListImpl* list = CategoryList(synth, mode, category);
    if (list == nullptr || list->GetCount() == 0)
        return;
    list->GetIndex(out, std::min(n, list->GetCount() - 1));
}

// The text is the zero-based place in the category list, so the eighth sound shows as 007. Unlike
// FindSoundInCategory, each failure gives the same dashes.
std::string GetCategoryIndexText(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                                 std::int32_t number) {
    if (synth == nullptr)
        return "---";
    W35807::IBankList* holder = synth->GetCategoryList(mode);
    if (holder == nullptr || holder->GetCount() <= 0)
        return "---";
    if (IsProgramMode(mode) && bank > 5)
        --bank;
    // Checked before the values are narrowed to bytes; a number of 256 would otherwise wrap to 0
    // and name another sound. The number 255 passes here and is refused by StoredCategory.
    if (bank < 0 || bank >= kProgramBankPositions || number < 0 || number > 255)
        return "---";
    const SoundRef ref{static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)};
    const std::int32_t stored = StoredCategory(synth, mode, ref);
    if (stored < 0)
        return "---";
    const std::int32_t position =
        SearchCategoryLists(holder, stored % holder->GetCount(), ref, nullptr);
    return position < 0 ? "---" : ThreeDigits(position);
}

// The index alone decides the name, so combis and programs share one set of category names.
std::string GetCategoryName(W35807::IRemoteSynth*, std::int32_t, std::int32_t index) {
    const char* name = GetCategoryNameText(index);
    return name != nullptr ? name : "-----";
}

std::string GetSubCategoryName(W35807::IRemoteSynth* synth, std::int32_t mode,
                               std::int32_t category, std::int32_t subCategory) {
    if (synth == nullptr || category < 0 || category >= kCategoryCount || subCategory < 0 ||
        subCategory > 7 || (mode != 0 && mode != 2))
        return "-----";
    W35807::ISection* global = synth->GetGlobalSection();
    if (global == nullptr)
        return "-----";
    // Each category owns eight consecutive ids, one for each sub-category: program category 3,
    // sub-category 2 gives 0x90000020 + 26 = 0x9000003A. The limit of 7 above keeps a sub-category
    // out of the next category's ids.
    const std::uint32_t base = mode == 2 ? 0x90000020u : 0x90000120u;
    const std::uint32_t id = base + static_cast<std::uint32_t>(8 * category + subCategory);
    std::string text = global->GetValueText(static_cast<std::int32_t>(id)).c_str();
    // Cuts trailing spaces. A text of spaces alone has no last character to find and stays as it
    // is.
    const std::size_t last = text.find_last_not_of(' ');
    if (last != std::string::npos)
        text.erase(last + 1);
    return text;
}

std::string GetCategorySoundName(W35807::IRemoteSynth* synth, std::int32_t mode,
                                 std::int32_t category, std::int32_t n) {
    CCategoryListImpl* list = CategoryList(synth, mode, category);
    return NameOrDashes(list != nullptr ? list->GetSound(n) : nullptr);
}

// ---- drum programs -------------------------------------------------------------

namespace {
// Walks the program banks in list order and stops at the first match, which is therefore the
// lowest position and, within it, the lowest number. The result of GetSound goes to match
// untested, so match must accept null. When nothing matches, out holds the no-sound reference.
template <typename Match>
void FindFirstProgram(SoundRef* out, W35807::IRemoteSynth* synth, Match match) {
    if (out == nullptr)
        return;
    *out = kNoSoundRef;
    W35807::IBankList* list = synth != nullptr ? synth->GetBankList(2) : nullptr;
    if (list == nullptr)
        return;
    for (std::int32_t b = 0; b < list->GetCount(); ++b) {
        W35807::IBank* bank = list->GetBank(b);
        if (bank == nullptr)
            continue;
        for (std::int32_t n = 0; n < bank->GetCount(); ++n) {
            if (match(bank->GetSound(n))) {
                *out = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(n)};
                return;
            }
        }
    }
}

// The kind sits in the low three bits, so a byte of 0x0A counts as drums as well. A null or
// unreadable sound does not.
bool IsDrumProgram(const W35807::ISound* sound) {
    const std::int32_t b = ReadByte(sound, kProgramKindOffset);
    return b >= 0 && (b & 0x07) == kDrumProgramKind;
}
} // namespace

const std::uint8_t* FindProgramDrumKit(W35807::IRemoteSynth* synth, std::int32_t position,
                                       std::int32_t number) {
    W35807::ISound* program = FindStoredSound(synth, 2, position, number);
    std::uint8_t code[2] = {};
    // The kind test has to come first: it is false for null, which keeps the read after it from
    // using a null program.
    if (!IsDrumProgram(program) || program->Read(code, kDrumKitNumberOffset, 2) != 2)
        return nullptr;
    // The code is stored low byte first: 0x90, 0x00 is 144, the first GM kit.
    return FindDrumKit(synth, code[0] | (code[1] << 8));
}

void FindFirstDrumProgram(SoundRef* out, W35807::IRemoteSynth* synth) {
    FindFirstProgram(out, synth, [](const W35807::ISound* s) { return IsDrumProgram(s); });
}

// Goes by the category byte and not by the program kind, so its result can differ from that of
// FindFirstDrumProgram.
void FindFirstDrumCategoryProgram(SoundRef* out, W35807::IRemoteSynth* synth) {
    FindFirstProgram(out, synth, [](const W35807::ISound* s) {
        const std::int32_t b = ReadByte(s, kProgramCategoryOffset);
        return b >= 0 && CategoryOfByte(static_cast<std::uint8_t>(b)) == kDrumCategory;
    });
}

// Makes a parameter that holds a flat program index point to a drum program. An index that finds
// no sound, a program that is already drums and a synth without drum programs each leave the
// parameter as it is, with no write and so no notification.
void EnsureDrumProgram(W35807::IRemoteSynth* synth, W35807::ISection* section, std::int32_t id) {
    if (synth == nullptr || section == nullptr)
        return;
    const std::int32_t value = section->GetValue(id);
    if (value < 0)
        return;
    W35807::ISound* sound = FindStoredSound(synth, 2, value / 128, value % 128);
    if (sound == nullptr || IsDrumProgram(sound))
        return;
    SoundRef first{};
    FindFirstDrumProgram(&first, synth);
    if (first == kNoSoundRef)
        return;
    // Joins position and number back into a flat index: {5, 10} is written as 650.
    section->SetValueEx(id, first.bank * 128 + first.number, kWriteNotify, kOriginLocal);
}

// Follows the drum track's program to its kit and the kit's key block to the name of a built-in
// sample. Modes 0 and 4 take the program from stored bytes and mode 2 from a parameter; other
// modes leave it at -1 and give dashes. The type and keySwitch outputs are filled as soon as the
// key block is read, so they can hold values even when the name is dashes, but earlier failures
// leave them unwritten.
std::string GetDrumKitKeyWaveName(W35807::IRemoteSynth* synth, std::int32_t key, std::int32_t* type,
                                  std::int32_t* keySwitch) {
    if (synth == nullptr || key < 0 || key > 127)
        return kNoSoundName;

    std::int32_t program = -1;
    const std::int32_t mode = synth->GetMode();
    if (mode == 0 || mode == 4) {
        W35807::ISection* section = synth->GetSoundSection(mode);
        if (section == nullptr)
            return kNoSoundName;
        std::uint8_t flags = 0, low = 0, high = 0;
        // A set off bit ends the lookup in the same way as a failed read.
        if (section->Read(&flags, kDrumTrackOffByte, 1) != 1 || (flags & kDrumTrackOffBit) != 0)
            return kNoSoundName;
        if (section->Read(&low, kPart16ProgramLow, 1) != 1 ||
            section->Read(&high, kPart16ProgramHigh, 1) != 1)
            return kNoSoundName;
        program = high * 128 + low;
    } else if (mode == 2) {
        W35807::ISection* section = synth->GetSoundSection(2);
        if (section == nullptr)
            return kNoSoundName;
        program = section->GetValue(kDrumTrackProgramParam);
    }
    if (program < 0)
        return kNoSoundName;

    // The index is not negative here, so shift and mask equal division and remainder by 128 and
    // give the list position that FindProgramDrumKit expects.
    const std::uint8_t* kit = FindProgramDrumKit(synth, program >> 7, program & 0x7F);
    if (kit == nullptr)
        return kNoSoundName;

    std::uint8_t block[kKeyBlockSize];
    {
        // Copying the whole block keeps its sample bank, number, type and switch from one moment.
        // The key was limited to 127 above, whose block starts at 24 + 127 * 68 = 8660.
        MemoryImageGuard guard(MemoryImageLock());
        std::memcpy(block, kit + kKeyBlockOffset + static_cast<std::size_t>(key) * kKeyBlockSize,
                    sizeof block);
    }
    if (type != nullptr)
        *type = block[66];
    if (keySwitch != nullptr)
        *keySwitch = block[65] & 0x01;

    const std::int32_t sampleBank = block[1];
    // Low byte first: 0x2C, 0x01 is sample 300.
    const std::int32_t sample = block[2] | (block[3] << 8);
    std::string item;
    // Bank 0 selects the mono and bank 1 the stereo drum samples. The number is checked against
    // the table of its own bank before conversion; another bank or a number past the end gives
    // dashes.
    if (sampleBank == 0 && sample < kRomMonoDrumSampleCount) {
        CStringConverterEnumMSDSROMMono mono;
        mono.SetList(true);
        item = mono.ToString(sample).c_str();
    } else if (sampleBank == 1 && sample < kRomStereoDrumSampleCount) {
        CStringConverterEnumMSDSROMStereo stereo;
        stereo.SetList(true);
        item = stereo.ToString(sample).c_str();
    } else {
        return kNoSoundName;
    }
    // Leave out the "0000:" number.
    return item.size() > 5 ? item.substr(5) : std::string();
}

// ---- names and numbers ---------------------------------------------------------

std::string GetProgramBankName(std::int32_t bank) {
    // Closes the gap at 5: bank 6 takes position 5, "GM", and bank 16 takes position 15, "g(d)".
    const std::int32_t position = bank >= 6 ? bank - 1 : bank;
    return position >= 0 && position < kProgramBankPositions ? kProgramBankNames[position] : "";
}

std::string GetCombiBankName(std::int32_t bank) {
    return bank >= 0 && bank < kCombiBankPositions ? kCombiBankNames[bank] : "";
}

// Takes a bank number and returns the name that the synth's own bank reports, not an entry of the
// tables above. Program bank 5 is refused because no list position maps to it, and banks above 2
// for combis or 16 for programs are refused as well.
std::string GetBankLabel(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank) {
    if (synth == nullptr || bank < 0)
        return "-";
    if (mode == 0 && bank > 2)
        return "-";
    if (mode == 2 && (bank == 5 || bank > 16))
        return "-";
    const std::int32_t position = mode == 2 && bank > 5 ? bank - 1 : bank;
    W35807::IBankList* list = synth->GetBankList(mode);
    W35807::IBank* b = list != nullptr ? list->GetBank(position) : nullptr;
    return b != nullptr ? b->GetName() : "-";
}

// Decides by text: a program bank is GM when its reported name equals one of the table's names
// from position 5 on. The reported names and the table must agree, or the functions below would
// count that bank from 0 and not from 1.
bool IsGMBankName(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank) {
    if (mode != 2)
        return false;
    const std::string label = GetBankLabel(synth, mode, bank);
    for (std::int32_t p = 5; p < kProgramBankPositions; ++p)
        if (label == kProgramBankNames[p])
            return true;
    return false;
}

// Reverses FormatSoundNumber: "001" is number 0 in a GM bank but number 1 in bank A. Text that
// does not begin with a number counts as 0, which becomes -1 in a GM bank, so the result needs a
// range check before use.
std::int32_t ParseSoundNumber(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                              const char* text) {
    std::int32_t value = 0;
    if (text != nullptr) {
        std::istringstream in(text);
        if (!(in >> value))
            value = 0;
    }
    return IsGMBankName(synth, mode, bank) ? value - 1 : value;
}

// GM banks are shown counting from 1 and the others from 0, so number 0 reads "001" or "000"; 255
// stands for no sound.
std::string FormatSoundNumber(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                              std::int32_t number) {
    if (number == 255)
        return "---";
    return ThreeDigits(IsGMBankName(synth, mode, bank) ? number + 1 : number);
}

// Number 5 gives "A005" in a bank named A and "GM006" in the one named GM. A refused bank still
// gives text, with "-" in front of the number.
std::string FormatBankAndNumber(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                                std::int32_t number) {
    return GetBankLabel(synth, mode, bank) +
           ThreeDigits(IsGMBankName(synth, mode, bank) ? number + 1 : number);
}

// Sixteen slots share a letter and count from 1: 0 is A01, 15 is A16, 16 is B01 and 127 is H16.
std::string FormatSlotName(std::int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d", static_cast<char>('A' + n / 16), n % 16 + 1);
    return text;
}

// With withNumber set, the text is built as bank name, number, colon and sound name, such as
// "A005: " and then the name; a missing sound leaves nothing after the colon. Without it, a
// missing sound gives dashes. A missing bank gives dashes in both forms.
std::string FormatSoundLabel(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                             std::int32_t number, bool withNumber, bool stripStar) {
    if (synth == nullptr)
        return kNoSoundName;
    W35807::IBankList* list = synth->GetBankList(mode);
    const std::int32_t position = mode == 2 && bank > 5 ? bank - 1 : bank;
    W35807::IBank* b = list != nullptr ? list->GetBank(position) : nullptr;
    if (b == nullptr)
        return kNoSoundName;
    W35807::ISound* sound = b->GetSound(number);
    std::string text;
    if (withNumber) {
        text = b->GetName() + FormatSoundNumber(synth, mode, bank, number) + ": ";
        if (sound != nullptr)
            text += sound->GetName();
    } else {
        text = NameOrDashes(sound);
    }
    // Bank numbers 7 to 15 are the variation banks, positions 6 to 14. Just the first character of
    // the finished text is tested, so a star that follows a number prefix stays.
    if (stripStar && IsProgramMode(mode) && bank >= 7 && bank <= 15 && !text.empty() &&
        text[0] == '*')
        text.erase(0, 1);
    return text;
}

std::string GetArpPatternName(W35807::IRemoteSynth* synth, std::int32_t pattern) {
    constexpr std::int32_t kLastPattern = 1032;
    // The last pattern is itself valid, so 1033 is the first number refused. Failures give an
    // empty string here, not dashes.
    if (synth == nullptr || pattern < 0 || pattern > kLastPattern)
        return {};
    W35807::IGlobalArraySection* patterns = synth->GetArpPatternSection();
    W35807::IBank* bank = patterns != nullptr ? patterns->GetBank() : nullptr;
    W35807::ISound* sound = bank != nullptr ? bank->GetSound(pattern) : nullptr;
    return sound != nullptr ? sound->GetName() : std::string();
}

// Finds the entry by its index in the memory image. Four spaces stand for a favorite that cannot
// be named, where GetCurrentFavoriteName gives dashes.
std::string GetFavoriteName(W35807::IRemoteSynth* synth, std::int32_t index) {
    const std::string none = "    ";
    auto* host = dynamic_cast<IHostProxy*>(synth);
    if (host == nullptr || index < 0 || index >= kFavoriteCount)
        return none;
    const std::uint8_t* image = host->GetMemoryImage();
    if (image == nullptr)
        return none;
    const std::uint8_t* entry = image + MemoryImageLayout::kFavoritesOffset +
                                static_cast<std::size_t>(index) * MemoryImageLayout::kFavoriteSize;
    // The combi bank is passed on unclamped, so a bank above 2 is not turned into bank 2 and the
    // bank list decides what it finds.
    W35807::ISound* sound = FindFavoriteSound(synth, entry, false);
    return sound != nullptr ? sound->GetName() : none;
}

std::string GetCurrentFavoriteName(W35807::IRemoteSynth* synth) {
    W35807::IGlobalArraySection* favorites =
        synth != nullptr ? synth->GetFavoriteSection() : nullptr;
    const std::uint8_t* entry = favorites != nullptr ? favorites->GetCurrentEntry() : nullptr;
    // A missing synth, section or entry needs no test of its own: FindFavoriteSound returns null
    // for it, and null becomes dashes.
    return NameOrDashes(FindFavoriteSound(synth, entry, false));
}
