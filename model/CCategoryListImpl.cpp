/*
 * Collects the stored sounds of one category from a bank list and hands them out by index. Both
 * Rebuild calls choose between the program and combination tables, and Build then walks the banks,
 * fills a new Entries and passes it to Publish. Readers fetch a set through Current and use it
 * after m_lock is released, so a rebuild on another thread cannot change what they are walking.
 * Build reads the category once as it starts, so SetCategory has to come before the Rebuild that
 * should use it.
 */
#include "model/CCategoryListImpl.h"

#include <algorithm>
#include <iterator>

#include "base/CHfcUiLock.h"
#include "model/CategoryNames.h"
#include "model/IBankList.h"
#include "model/ISound.h"
#include "model/SoundReferences.h"

namespace {
// Program bank positions: A-D, U, GM, g(1)-g(9), g(d).
const int kProgramMainBanks[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Compared with bank positions, not with indexes into the table above: positions 0 to 3 count
// towards lastMainBankEntry.
constexpr int kProgramLastMainBank = 3;
// Left out of kProgramMainBanks, because Build appends this bank after the others; listing it
// there as well would enter its sounds twice.
constexpr int kProgramUserBank = 4;
// The placeholder test starts at this position, so position 5 is taken without it.
constexpr int kFirstVariationBank = 6;
const int kCombiMainBanks[] = {0, 1};
constexpr int kCombiLastMainBank = 1;
constexpr int kCombiUserBank = 2;
} // namespace

void CIndexedSoundImpl::GetIndex(SoundRef* out) const {
    if (out != nullptr)
        *out = {m_bank, m_number};
}

void CIndexedSoundImpl::SetIndex(std::uint8_t bank, std::uint8_t number) {
    m_bank = bank;
    m_number = number;
}

// The copy shares the entry set, which is safe to share because a published set is not modified.
// The pinned set and its step stay behind, so the copy starts unpinned. Locking the source keeps
// its three members consistent with each other.
CCategoryListImpl::CCategoryListImpl(const CCategoryListImpl& o) {
    std::lock_guard<std::mutex> lock(o.m_lock);
    m_entries = o.m_entries;
    m_name = o.m_name;
    m_category = o.m_category;
}

CCategoryListImpl& CCategoryListImpl::operator=(const CCategoryListImpl& o) {
    if (this == &o)
        return *this;
    // The source is copied to locals under its own lock and stored under ours afterwards. The two
    // locks are not held together, so a = b on one thread and b = a on another cannot deadlock.
    EntriesPtr entries;
    std::string name;
    std::int32_t category;
    {
        std::lock_guard<std::mutex> lock(o.m_lock);
        entries = o.m_entries;
        name = o.m_name;
        category = o.m_category;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries = std::move(entries);
    m_name = std::move(name);
    m_category = category;
    return *this;
}

// Returns shared ownership, so the caller's set stays alive even if Publish replaces it a moment
// later. Step 0 stands for a thread outside the UI lock, which gets the newest set.
CCategoryListImpl::EntriesPtr CCategoryListImpl::Current() const {
    const unsigned long long step = CHfcUiLock::HeldStep();
    std::lock_guard<std::mutex> lock(m_lock);
    if (step == 0)
        return m_entries;
    // The UI walks a list over many calls within one step: it keeps the
    // set it first read in that step, whatever another thread publishes
    // meanwhile.
    if (m_pinnedStep != step) {
        // If step 7 first reads set A and another thread then publishes B, later reads in step 7
        // still return A; the first read in step 8 pins B.
        m_pinned = m_entries;
        m_pinnedStep = step;
    }
    return m_pinned;
}

void CCategoryListImpl::Publish(EntriesPtr entries) {
    const unsigned long long step = CHfcUiLock::HeldStep();
    // Declared outside the locked block so that they outlive the lock and the entries are freed
    // after it is released.
    EntriesPtr old, oldPinned;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        old = std::move(m_entries);
        m_entries = std::move(entries);
        // A rebuild made within the UI's own step is what it reads next.
        if (step != 0) {
            oldPinned = std::move(m_pinned);
            m_pinned = m_entries;
            m_pinnedStep = step;
        }
    }
    // The old sets go here, outside the lock, unless a reader still holds them.
}

std::string CCategoryListImpl::GetName() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_name;
}

std::int32_t CCategoryListImpl::GetCount() const {
    // Each call takes its own set. Outside the UI lock a count may be out of date by the next
    // GetSound, which therefore checks the index again.
    return static_cast<std::int32_t>(Current()->entries.size());
}

std::int32_t CCategoryListImpl::GetCategory() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_category;
}

void CCategoryListImpl::SetCategory(std::int32_t category) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_category = category;
}

std::int32_t CCategoryListImpl::GetLastMainBankEntry() const {
    return Current()->lastMainBankEntry;
}

W35807::ISound* CCategoryListImpl::GetSound(std::int32_t index) {
    // Holding the pointer in a local keeps the vector alive while it is indexed. The sound
    // returned is not owned by the list.
    const EntriesPtr current = Current();
    if (index < 0 || static_cast<std::size_t>(index) >= current->entries.size())
        return nullptr;
    return current->entries[static_cast<std::size_t>(index)].GetSound();
}

void CCategoryListImpl::SetName(const char* text) {
    std::lock_guard<std::mutex> lock(m_lock);
    // A std::string must not be assigned from a null pointer, hence the replacement.
    m_name = text != nullptr ? text : "";
}

void CCategoryListImpl::GetIndex(SoundRef* out, std::int32_t index) const {
    if (out == nullptr)
        return;
    const EntriesPtr current = Current();
    if (index < 0 || static_cast<std::size_t>(index) >= current->entries.size()) {
        *out = kNoSoundRef;
        return;
    }
    current->entries[static_cast<std::size_t>(index)].GetIndex(out);
}

void CCategoryListImpl::Rebuild(W35807::IBankList* banks, std::int32_t mode) {
    if (mode == 0 || mode == 1)
        BuildCombiList(banks);
    else if (mode == 2 || mode == 3)
        BuildProgramList(banks);
    else
        Publish(std::make_shared<const Entries>());
}

void CCategoryListImpl::Rebuild(W35807::IBankList* banks, std::int32_t mode,
                                const CategoryBytes& bytes) {
    if (mode == 0 || mode == 1)
        BuildCombiList(banks, &bytes);
    else if (mode == 2 || mode == 3)
        BuildProgramList(banks, &bytes);
    else
        Publish(std::make_shared<const Entries>());
}

CCategoryListImpl::CategoryBytes CCategoryListImpl::ReadCategoryBytes(W35807::IBankList* banks,
                                                                      std::int32_t mode) {
    CategoryBytes bytes;
    // With an empty result fromBytes answers -1 throughout, so Build falls back to reading each
    // sound itself.
    if (banks == nullptr || mode < 0 || mode > 3)
        return bytes;
    const std::uint32_t offset = mode <= 1 ? kCombiCategoryOffset : kProgramCategoryOffset;
    // A negative count would turn into a huge size when cast, so it is raised to 0 first. Rows are
    // indexed by bank position, as Build looks them up.
    bytes.resize(static_cast<std::size_t>(std::max(banks->GetCount(), 0)));
    for (std::size_t position = 0; position < bytes.size(); ++position) {
        W35807::IBank* bank = banks->GetBank(static_cast<std::int32_t>(position));
        const std::int32_t count = bank ? bank->GetCount() : 0;
        std::vector<std::int16_t>& row = bytes[position];
        // Every number starts as "no sound"; a missing bank leaves an empty row, which keeps the
        // later positions in place.
        row.assign(static_cast<std::size_t>(std::max(count, 0)), -1);
        for (std::int32_t n = 0; n < count; ++n) {
            W35807::ISound* sound = bank->GetSound(n);
            std::uint8_t b = 0;
            // The row holds 16-bit values so that bytes 0 to 255 stay distinct from the marks: a
            // byte of 255 is stored as 255, not as -1.
            if (sound != nullptr)
                row[static_cast<std::size_t>(n)] = sound->Read(&b, offset, 1) == 1 ? b : -2;
        }
    }
    return bytes;
}

void CCategoryListImpl::BuildProgramList(W35807::IBankList* banks, const CategoryBytes* bytes) {
    Build(banks, kProgramMainBanks, static_cast<int>(std::size(kProgramMainBanks)),
          kProgramLastMainBank, kProgramUserBank, kProgramCategoryOffset, true, bytes);
}

void CCategoryListImpl::BuildCombiList(W35807::IBankList* banks, const CategoryBytes* bytes) {
    Build(banks, kCombiMainBanks, static_cast<int>(std::size(kCombiMainBanks)), kCombiLastMainBank,
          kCombiUserBank, kCombiCategoryOffset, false, bytes);
}

// Runs two passes: the main banks in table order, then the user bank. The order of the entries is
// the order of the list, and lastMainBankEntry depends on it.
void CCategoryListImpl::Build(W35807::IBankList* banks, const int* mainBanks, int mainBankCount,
                              int lastMainBank, int userBank, std::uint32_t categoryOffset,
                              bool skipPlaceholders, const CategoryBytes* bytes) {
    // Filled apart and published whole at the end.
    auto built = std::make_shared<Entries>();
    std::vector<CIndexedSoundImpl>& entries = built->entries;
    // Read once, so a SetCategory during the build cannot mix two categories in one list.
    const std::int32_t wanted = GetCategory();
    if (banks == nullptr) {
        Publish(std::move(built));
        return;
    }

    // A stored category above the last one counts as USER.
    auto categoryOfByte = [](std::uint8_t b) {
        const std::int32_t c = CategoryOfByte(b);
        return c > kUserCategory ? kUserCategory : c;
    };
    // The category as the bytes read for several lists have it: 1 with the
    // category, 0 when the sound could not be read, -1 when they do not say.
    auto fromBytes = [bytes, &categoryOfByte](int position, std::int32_t n,
                                              std::int32_t* category) {
        if (bytes == nullptr || position < 0 || static_cast<std::size_t>(position) >= bytes->size())
            return -1;
        const std::vector<std::int16_t>& row = (*bytes)[static_cast<std::size_t>(position)];
        if (n < 0 || static_cast<std::size_t>(n) >= row.size())
            return -1;
        const std::int16_t value = row[static_cast<std::size_t>(n)];
        if (value == -1)
            return -1;
        if (value < 0)
            return 0;
        *category = categoryOfByte(static_cast<std::uint8_t>(value));
        return 1;
    };
    auto categoryOf = [&](W35807::ISound* sound, int position, std::int32_t n,
                          std::int32_t* category) {
        if (sound == nullptr)
            return false;
        const int said = fromBytes(position, n, category);
        // Both 1 and 0 are final: a sound already marked unreadable is not read a second time. An
        // answer of -1 goes on to the sound itself.
        if (said >= 0)
            return said == 1;
        std::uint8_t b = 0;
        if (sound->Read(&b, categoryOffset, 1) != 1)
            return false;
        *category = categoryOfByte(b);
        return true;
    };

    for (int i = 0; i < mainBankCount; ++i) {
        const int position = mainBanks[i];
        W35807::IBank* bank = banks->GetBank(position);
        if (bank == nullptr)
            continue;
        for (std::int32_t n = 0; n < bank->GetCount(); ++n) {
            std::int32_t category = 0;
            // Sounds of other categories are passed over without being fetched.
            const int said = fromBytes(position, n, &category);
            // An answer of -1 passes this test, since the category is then known only after
            // fetching the sound.
            if (said == 0 || (said == 1 && category != wanted))
                continue;
            W35807::ISound* sound = bank->GetSound(n);
            if (!categoryOf(sound, position, n, &category) || category != wanted)
                continue;
            const SoundRef ref{static_cast<std::uint8_t>(position), static_cast<std::uint8_t>(n)};
            if (skipPlaceholders && position >= kFirstVariationBank && IsGMPlaceholderProgram(ref))
                continue;
            entries.emplace_back(ref.bank, ref.number, sound);
            // Starts at -1 and grows by one per entry from the leading banks, so it ends as an
            // index: three such entries give 2. This holds because those banks come first in the
            // table.
            if (position <= lastMainBank)
                ++built->lastMainBankEntry;
        }
    }

    W35807::IBank* user = banks->GetBank(userBank);
    for (std::int32_t n = 0; user != nullptr && n < user->GetCount(); ++n) {
        W35807::ISound* sound = user->GetSound(n);
        std::int32_t category = 0;
        const bool known = categoryOf(sound, userBank, n, &category);
        // The USER list skips the category test altogether and so also takes sounds whose category
        // could not be read.
        if (wanted != kUserCategory && (!known || category != wanted))
            continue;
        // Needed for the USER list, where a null sound gets past the test above.
        if (sound == nullptr)
            continue;
        entries.emplace_back(static_cast<std::uint8_t>(userBank), static_cast<std::uint8_t>(n),
                             sound);
    }
    // From here on the set is reachable by other threads through a pointer to const, so nothing
    // may be added after this call.
    Publish(std::move(built));
}
