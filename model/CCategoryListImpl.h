// The stored sounds of one category, in a fixed order, presented as a bank:
// the entries are the stored sounds themselves (no copies), each with its
// position {bank, number} in the bank list it came from.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/IBank.h"
#include "model/SoundRef.h"

namespace W35807 {
class IBankList;
}

// One entry of a category list.
class CIndexedSoundImpl {
public:
    CIndexedSoundImpl() = default;
    CIndexedSoundImpl(std::uint8_t bank, std::uint8_t number, W35807::ISound* sound)
        : m_bank(bank), m_number(number), m_sound(sound) {}
    virtual ~CIndexedSoundImpl() = default;
    CIndexedSoundImpl(const CIndexedSoundImpl&) = default;
    CIndexedSoundImpl& operator=(const CIndexedSoundImpl&) = default;

    virtual void GetIndex(SoundRef* out) const;
    virtual void SetIndex(std::uint8_t bank, std::uint8_t number);

    W35807::ISound* GetSound() const { return m_sound; }

private:
    std::uint8_t m_bank = kNoSoundField;
    std::uint8_t m_number = kNoSoundField;
    W35807::ISound* m_sound = nullptr; // not owned
};

// The list is rebuilt on whichever thread a bank arrives on while other
// threads read it: a rebuild fills a new set of entries apart and then
// publishes it whole, and each reading call works on the set published when
// it began. A reader therefore never sees a half-built list; an index read
// after a rebuild may fall outside the new list, which answers "no entry".
// The thread that holds the UI lock reads one set for the whole of its hold
// (a walk over the list on the UI sees it whole, old or new); a rebuild it
// makes itself in that hold is what it reads next.
class CCategoryListImpl : public W35807::IBank {
public:
    CCategoryListImpl() = default;
    CCategoryListImpl(const CCategoryListImpl& o);
    CCategoryListImpl& operator=(const CCategoryListImpl& o);
    ~CCategoryListImpl() override = default;

    std::string GetName() const override;
    std::int32_t GetCount() const override;
    W35807::ISound* GetSound(std::int32_t index) override;
    // Null counts as the empty name.
    virtual void SetName(const char* text);
    // {bank, number} of entry i; {255, 255} outside the list.
    virtual void GetIndex(SoundRef* out, std::int32_t index) const;

    std::int32_t GetCategory() const;
    void SetCategory(std::int32_t category);
    // The position of the last entry taken from the main banks (A-D for
    // programs, A-B for combinations), which come first; -1 when none.
    std::int32_t GetLastMainBankEntry() const;

    // Empties the list and fills it again from the bank list: modes 0 and 1
    // as a combination list, 2 and 3 as a program list; other modes leave it
    // empty.
    void Rebuild(W35807::IBankList* banks, std::int32_t mode);

    // The category byte of every sound of the bank list by bank position and
    // number (-1: no sound, -2: not readable), read once for all the lists of
    // one mode; modes as for Rebuild.
    using CategoryBytes = std::vector<std::vector<std::int16_t>>;
    static CategoryBytes ReadCategoryBytes(W35807::IBankList* banks, std::int32_t mode);
    // Rebuild from bytes read by ReadCategoryBytes from the same bank list;
    // a sound the bytes do not cover is read itself.
    void Rebuild(W35807::IBankList* banks, std::int32_t mode, const CategoryBytes& bytes);
    // Main banks A-D, then the GM banks (without their placeholder
    // programs), then bank U: the sounds of this category by bank and
    // number. The USER list takes every sound of bank U.
    void BuildProgramList(W35807::IBankList* banks, const CategoryBytes* bytes = nullptr);
    // The same for combinations: banks A and B, then bank U.
    void BuildCombiList(W35807::IBankList* banks, const CategoryBytes* bytes = nullptr);

private:
    // One published state of the list; never changed once published.
    struct Entries {
        std::vector<CIndexedSoundImpl> entries;
        std::int32_t lastMainBankEntry = -1;
    };
    using EntriesPtr = std::shared_ptr<const Entries>;

    EntriesPtr Current() const;
    void Publish(EntriesPtr entries);
    void Build(W35807::IBankList* banks, const int* mainBanks, int mainBankCount, int lastMainBank,
               int userBank, std::uint32_t categoryOffset, bool skipPlaceholders,
               const CategoryBytes* bytes);

    mutable std::mutex m_lock; // guards the members below, held only to copy them
    EntriesPtr m_entries = std::make_shared<const Entries>();
    // The set the UI lock's holder reads during its hold number m_pinnedStep.
    mutable EntriesPtr m_pinned;
    mutable unsigned long long m_pinnedStep = 0;
    std::string m_name;
    std::int32_t m_category = 0;
};
