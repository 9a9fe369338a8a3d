// A small model for the bank, category and helper tests: a fake synthesizer
// with a whole memory image, the program (user + GM), combination and song
// bank lists over it, and sound sections that keep their values in a map.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "model/CBankListImpl.h"
#include "model/CCategoryListHolder.h"
#include "model/GMDrumKits.h"
#include "model/ISection.h"
#include "model/MemoryImage.h"
#include "support/FakeHostProxy.h"

namespace model_world {

// A sound section whose values live in a map and whose bytes in a vector.
class ValueSection : public W35807::ISoundSection {
public:
    // The bytes start as zeros and keep their size. The default of 2140 is the length of one
    // program record.
    explicit ValueSection(std::size_t size = 2140) : bytes(size, 0) {}

    // Tests fill this directly, without leaving an entry in writes. An id that is not in the map
    // reads as 0.
    std::map<std::int32_t, std::int32_t> values;
    std::map<std::int32_t, std::string> texts;
    std::vector<std::uint8_t> bytes;
    struct Write {
        std::int32_t id;
        std::int32_t value;
        std::uint32_t flags;
    };
    // Holds each SetValue and SetValueEx call in order, even if the value did not change, so a
    // test can check the flags or prove that nothing was written.
    std::vector<Write> writes;

    bool AddSink(W35807::ISectionSink*) override { return false; }
    bool RemoveSink(W35807::ISectionSink*) override { return false; }
    // The section reports no parameters and no rows, so code that walks the rows finds nothing.
    // Reads and writes by id still work.
    std::int32_t GetParamCount() override { return 0; }
    std::int32_t GetParamId(std::int32_t) override { return -1; }
    std::int32_t GetParamIndex(std::int32_t) override { return -1; }
    bool GetParamInfoByIndex(std::int32_t, ParamInfo&) override { return false; }
    bool GetParamInfo(std::int32_t, ParamInfo&) override { return false; }
    // Looks up with find and not with [], so that reading an unset id does not add it to the map.
    std::int32_t GetValue(std::int32_t id) override {
        auto it = values.find(id);
        return it != values.end() ? it->second : 0;
    }
    // There are no ranges here, so the clamped and the unclamped value are the same.
    std::int32_t GetValueUnclamped(std::int32_t id) override { return GetValue(id); }
    std::int32_t SetValue(std::int32_t id, std::int32_t value) override {
        return SetValueEx(id, value, kWriteAll, 0);
    }
    // Takes any id and value without a range check, so a limit seen in a test was applied by the
    // caller. The last argument is ignored.
    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t) override {
        values[id] = value;
        writes.push_back({id, value, flags});
        return 1;
    }
    // Returns the text twice, each followed by a zero byte: "Pop" gives 8 bytes, and an unset text
    // gives two zeros. Read through c_str(), it is just the first copy.
    std::string GetValueText(std::int32_t id) override {
        auto it = texts.find(id);
        const std::string t = it != texts.end() ? it->second : "";
        return t + '\0' + t + '\0';
    }
    std::string SetValueText(std::int32_t, const char*) override { return {}; }
    std::string SetValueTextEx(std::int32_t, const char*, std::uint32_t, std::int32_t) override {
        return {};
    }
    std::uint32_t GetSize() override { return static_cast<std::uint32_t>(bytes.size()); }
    std::uint32_t Read(void* d, std::uint32_t offset, std::uint32_t length) override {
        // This check must come before the subtraction below, which is unsigned and would wrap to a
        // huge length for an offset past the end.
        if (offset >= bytes.size())
            return 0;
        // Shortens the read to what is left: with 2140 bytes, offset 2100 and length 100, it
        // copies 40 and returns 40.
        const std::uint32_t n =
            std::min<std::uint32_t>(length, static_cast<std::uint32_t>(bytes.size()) - offset);
        std::memcpy(d, bytes.data() + offset, n);
        return n;
    }
    // Accepts nothing and leaves the bytes as they are. Tests change the bytes member directly.
    std::uint32_t Write(const void*, std::uint32_t, std::uint32_t) override { return 0; }
    std::int32_t GetProgramKind() override { return 0; }
    // Each id belongs to this same section. The output pointer is not written, so a caller must
    // use the returned one.
    W35807::ISection* FindSubSection(std::int32_t, W35807::ISection**) override { return this; }
    // There are no effect, oscillator or timbre sections, so code under test must cope with null
    // from these getters.
    W35807::ISection* GetIFX1() override { return nullptr; }
    W35807::ISection* GetIFX2() override { return nullptr; }
    W35807::ISection* GetIFX3() override { return nullptr; }
    W35807::ISection* GetIFX4() override { return nullptr; }
    W35807::ISection* GetIFX5() override { return nullptr; }
    W35807::ISection* GetMFX1() override { return nullptr; }
    W35807::ISection* GetMFX2() override { return nullptr; }
    W35807::ISection* GetOscillatorSection() override { return nullptr; }
    W35807::ISectionList* GetTimbreList() override { return nullptr; }
};

// A favorite section that only answers its current entry.
class FavoriteDouble : public W35807::IGlobalArraySection {
public:
    // Not owned. Null means that there is no current favorite; otherwise a test points it at an
    // entry in the world's image.
    std::uint8_t* current = nullptr;

    bool AddSink(W35807::ISectionSink*) override { return false; }
    bool RemoveSink(W35807::ISectionSink*) override { return false; }
    std::int32_t GetParamCount() override { return 0; }
    std::int32_t GetParamId(std::int32_t) override { return -1; }
    std::int32_t GetParamIndex(std::int32_t) override { return -1; }
    bool GetParamInfoByIndex(std::int32_t, ParamInfo&) override { return false; }
    bool GetParamInfo(std::int32_t, ParamInfo&) override { return false; }
    std::int32_t GetValue(std::int32_t) override { return 0; }
    std::int32_t GetValueUnclamped(std::int32_t) override { return 0; }
    std::int32_t SetValue(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t SetValueEx(std::int32_t, std::int32_t, std::uint32_t, std::int32_t) override {
        return 0;
    }
    std::string GetValueText(std::int32_t) override { return {}; }
    std::string SetValueText(std::int32_t, const char*) override { return {}; }
    std::string SetValueTextEx(std::int32_t, const char*, std::uint32_t, std::int32_t) override {
        return {};
    }
    std::uint32_t GetSize() override { return 16; }
    std::uint32_t Read(void*, std::uint32_t, std::uint32_t) override { return 0; }
    std::uint32_t Write(const void*, std::uint32_t, std::uint32_t) override { return 0; }
    // Hands back the caller's pointer without filling it in, and selects nothing. A test changes
    // the favorite through current.
    GlobalArraySelection* Select(GlobalArraySelection* out, std::int32_t, std::int32_t) override {
        return out;
    }
    GlobalArraySelection GetSelection() override { return {0, 0}; }
    std::int32_t GetCurrentIndex() override { return 0; }
    std::int32_t SelectIndex(std::int32_t) override { return 0; }
    W35807::IBank* GetBank() override { return nullptr; }
    std::int32_t GetReservedZero() override { return 0; }
    std::uint8_t* GetCurrentEntry() override { return current; }
    std::int32_t GetCurrentStep() override { return 0; }
};

// 11 banks of 128 programs at 2140 bytes, 3013120 in all. The count of banks has to match the GM
// AddBanks call in World, and 2140 has to match the record size that Program() steps by.
constexpr std::uint32_t kGMDataSize = 11u * 128u * 2140u;

// Owns the memory and the doubles and ties them together with raw pointers: the host points at the
// bank lists and sections, and the lists are built over the image and the GM data. A copied World
// would still point into the first one, and resizing either buffer would leave pointers dangling,
// so it is built in place and kept there.
struct World {
    druve_test::FakeHostProxy host{MemoryImageLayout::kSize};
    // The GM program banks, then a pointer to the GM kits.
    std::vector<std::uint8_t> gm = std::vector<std::uint8_t>(kGMDataSize + sizeof(void*), 0);
    CBankListImpl programs;
    CBankListImpl combis;
    CBankListImpl songs;
    ValueSection combi{1980};
    ValueSection progPlay{2140};
    ValueSection progEdit{2140};
    ValueSection multi{1980};
    ValueSection global{6012};
    FavoriteDouble favorites;

    World() {
        using namespace MemoryImageLayout;
        std::uint8_t* image = host.image.data();
        // The order of the two calls sets the bank positions: the five user banks become 0 to 4
        // and the eleven GM banks 5 to 15. Program() depends on it.
        programs.AddBanks(5, 128, "A\0B\0C\0D\0U\0", image + kProgramBanksOffset,
                          kProgramBanksSize);
        programs.AddBanks(11, 128,
                          "GM\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)\0",
                          gm.data(), static_cast<std::int32_t>(kGMDataSize));
        // The user bank U is at position 2 here, while among the programs U is at position 4.
        combis.AddBanks(3, 128, "A\0B\0U\0", image + kCombiBanksOffset, kCombiBanksSize);
        songs.AddBanks(1, 128, "S\0", image + kSeqEntriesOffset, kSeqEntriesSize);
        const std::uint8_t* kits = GetGMDrumKits();
        // Copies the address of the kits, not their data, into the extra bytes behind the last GM
        // program.
        std::memcpy(gm.data() + kGMDataSize, &kits, sizeof kits);
        host.gmProgramData = gm.data();
        host.programBanks = &programs;
        host.combiBanks = &combis;
        host.songBanks = &songs;
        // The host does not own the sections. A test may set one of these pointers to null to act
        // as if the section were missing.
        host.combiSection = &combi;
        host.progPlaySection = &progPlay;
        host.progEditSection = &progEdit;
        host.multiSection = &multi;
        host.globalSection = &global;
        host.favoriteSection = &favorites;
    }

    // The bytes of a stored program by bank position (0-4 user, 5-15 GM).
    std::uint8_t* Program(int position, int number) {
        // User programs lie in the image and GM programs in their own buffer, counted from
        // position 5. Program(15, 4) is GM record 10 x 128 + 4 = 1284, at byte 1284 x 2140 =
        // 2747760. Nothing is range checked: keep the position in 0 to 15 and the number in 0 to
        // 127.
        if (position < 5)
            return host.image.data() + MemoryImageLayout::kProgramBanksOffset +
                   (position * 128 + number) * MemoryImageLayout::kProgramSize;
        return gm.data() + ((position - 5) * 128 + number) * MemoryImageLayout::kProgramSize;
    }
    // Positions count the banks A, B, U from 0, so Combi(2, 4) is record 2 x 128 + 4 = 260, number
    // 4 of bank U.
    std::uint8_t* Combi(int position, int number) {
        return host.image.data() + MemoryImageLayout::kCombiBanksOffset +
               (position * 128 + number) * MemoryImageLayout::kCombiSize;
    }
    std::uint8_t* UserKit(int kit) {
        return host.image.data() + MemoryImageLayout::kDrumKitsOffset +
               kit * MemoryImageLayout::kDrumKitSize;
    }
    // Points into the image itself, so writing through it changes the stored favorite at once.
    std::uint8_t* Favorite(int index) {
        return host.image.data() + MemoryImageLayout::kFavoritesOffset +
               index * MemoryImageLayout::kFavoriteSize;
    }
    // Fills the 24-byte name field with spaces and lays the name over it without a closing zero.
    // The name must have at most 24 characters, or it runs into the data behind the field.
    static void SetName(std::uint8_t* record, const char* name) {
        std::memset(record, ' ', 24);
        std::memcpy(record, name, std::strlen(name));
    }
    // A drum program (kind 2) that plays kit `kit`.
    void MakeDrumProgram(int position, int number, int kit) {
        std::uint8_t* p = Program(position, number);
        p[1288] = 2;
        // The kit number takes two bytes, low byte first: 150 is stored as 0x96, 0x00 and 300 as
        // 0x2C, 0x01. The rest of the program record stays as it was.
        p[1382] = static_cast<std::uint8_t>(kit & 0xFF);
        p[1383] = static_cast<std::uint8_t>(kit >> 8);
    }
    // The host seen through the interface that the helpers take. The pointer is good for as long
    // as this World lives.
    W35807::IRemoteSynth* synth() { return &host; }
};

} // namespace model_world
