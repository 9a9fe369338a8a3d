// Construction, destruction, the services the sections ask for (IHostProxy),
// the category memory and the model reset.
#include "remote/CRemoteSynthImpl.h"

#include <cstring>
#include <mutex>
#include <new>

#include "datafiles/PcgFiles.h"
#include "model/CStringConverterEnumCombiMIDICh.h"
#include "model/DefaultRecords.h"
#include "model/GMBankMap.h"
#include "model/GMDrumKits.h"
#include "model/IBank.h"
#include "model/ISound.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/BuiltInSounds.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

// The name sits at the start of a program record; BuildGMBanks relies on that when it puts a '*'
// in front.
constexpr std::uint32_t kNameSize = 24;
constexpr std::uint32_t kSetupBlockSize = 404;
constexpr std::uint32_t kBrowseEntrySize = 8728;
constexpr std::int32_t kCategoryCount = 12;
// Categories 0 to 10 are searched for their first sound. The twelfth entry, 11, gets a fixed sound
// in FillCategoryMemory.
constexpr std::int32_t kLastSearchedCategory = 10;

// Program record fields.
constexpr std::uint32_t kProgramKindByte = 1288;     // low three bits; 2 = drum program
constexpr std::uint32_t kProgramCategoryByte = 1298; // low five bits; 10 = drums
// In each reference the number byte comes directly before the bank byte, so the two offsets must
// not be exchanged.
constexpr std::uint32_t kDrumProgramBankByte = 1283; // drum track program reference
constexpr std::uint32_t kDrumProgramNumberByte = 1282;
constexpr std::uint32_t kDrumCategoryBankByte = 1267; // second drum reference
constexpr std::uint32_t kDrumCategoryNumberByte = 1266;
// Combination record fields.
constexpr std::uint32_t kCombiDrumFlagsByte = 1270; // bit 5 set: the reference is left alone
constexpr std::uint8_t kCombiKeepDrumReference = 0x20;
constexpr std::uint32_t kCombiDrumBankByte = 1937;
constexpr std::uint32_t kCombiDrumNumberByte = 1936;

// Setup parameters read at start-up.
constexpr std::int32_t kSetupFilterAllSw = static_cast<std::int32_t>(0x80008100u);
// The ids have their top bit set, so they are written as unsigned values and become negative in
// the cast.
constexpr std::int32_t kSetupAutoLoadData = static_cast<std::int32_t>(0x8000AA00u);
constexpr std::int32_t kSetupAutoLoadFileName = static_cast<std::int32_t>(0x8000AB00u);

// Tempo parameters by section.
constexpr std::int32_t kCombiTempoId = 0x200;
constexpr std::int32_t kProgramTempoId = 0x600;
constexpr std::int32_t kMultiTempoId = 0x2301;
// GetTempo returns this for modes that have no tempo parameter of their own.
constexpr std::int32_t kDefaultTempo = 12000;

// The upper five bits are masked off: a byte of 0x0A gives 2 and counts as a drum program.
bool IsDrumProgramRecord(const std::uint8_t* program) {
    return (program[kProgramKindByte] & 7) == 2;
}

// Only the low five bits are the category: 0x2A gives 10 and matches, 0x0B gives 11 and does not.
bool IsDrumCategoryRecord(const std::uint8_t* program) {
    return (program[kProgramCategoryByte] & 0x1F) == 10;
}

// The flag lives outside the object, so the PCG support is installed once for all synths, even
// when several threads create them.
std::once_flag gPcgInstalled;

} // namespace

// The order matters. The image is filled before lists and sections get pointers into it, and the
// link and dispatcher exist before the sections start. Because those raw pointers are kept for the
// object's life, m_image must not be resized later.
CRemoteSynthImpl::CRemoteSynthImpl(void* plugin, const LinkFactory& makeLink)
    : m_image(kSize, 0), m_browseEntry(kBrowseEntrySize, 0) {
    // 1. The members above are built; the category memory starts as {0, 0}.
    // 2. The software setup's defaults.
    std::memcpy(m_setupBlock, CSetupSectionImpl::DefaultBlock(), kSetupBlockSize);
    // 3. The initial memory image.
    InitDefaultBlocks(m_image.data());
    // 4. The default song; no program change waits for a song.
    std::memcpy(m_song, GetDefaultSong(), sizeof m_song);
    m_pendingSeqEntry = -1;
    // 5 and 6. The GM banks and the GM kits behind them.
    BuildGMBanks();
    m_gm.kits = GetGMDrumKits();
    // 7. The browse state is clear (members).
    // 8. The dispatcher of this (UI) thread and the two timers, timer 1 first.
    m_dispatch.reset(CreateAsyncDispatch());
    // The constructor reports a missing dispatcher as bad_alloc, which CreateRemoteSynthWithLink
    // turns into a null result.
    if (!m_dispatch)
        throw std::bad_alloc();
    m_dispatchView = m_dispatch.get();
    // A timer that cannot be created is not fatal. Its id stays 0, which tells the destructor that
    // there is nothing to destroy.
    if (!m_dispatch->CreateTimer(this, &m_timer1))
        m_timer1 = 0;
    if (!m_dispatch->CreateTimer(this, &m_timer2))
        m_timer2 = 0;
    // 9. The MIDI link.
    m_link.reset(makeLink ? makeLink() : nullptr);
    // An empty makeLink and a factory that returns nothing end the same way. The sections and
    // RefreshRealtimeState use m_link without a test, so it must exist from here on.
    if (!m_link)
        throw std::bad_alloc();
    // 10. Disconnected, in the image's mode.
    const std::uint8_t mode = m_image[kModeOffset];
    m_playMode = mode;
    m_editorMode = mode;
    // 11. The drum kit list.
    m_drumKitNames.SetList(m_image.data() + kDrumKitsOffset, static_cast<int>(kDrumKitCount));
    // 12. The bank lists over the image and the GM banks.
    m_programBanks.AddBanks(5, kProgramsPerBank, "A\0B\0C\0D\0U\0",
                            m_image.data() + kProgramBanksOffset,
                            static_cast<std::int32_t>(kProgramBanksSize));
    // The names are packed one after another, each closed by a NUL, in bank order. These eleven
    // must match the order in which BuildGMBanks lays out m_gm.programs.
    m_programBanks.AddBanks(static_cast<std::int32_t>(kGMBankCount), kProgramsPerBank,
                            "GM\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)\0",
                            m_gm.programs, static_cast<std::int32_t>(kGMProgramDataSize));
    m_combiBanks.AddBanks(3, kCombisPerBank, "A\0B\0U\0", m_image.data() + kCombiBanksOffset,
                          static_cast<std::int32_t>(kCombiBanksSize));
    m_seqBanks.AddBanks(1, static_cast<std::int32_t>(kSeqEntryCount), "S\0",
                        m_image.data() + kSeqEntriesOffset,
                        static_cast<std::int32_t>(kSeqEntriesSize));
    // 13. Category memory: category 0 (the members start so).
    // 14 and 15. The sections, then the setup from the registry.
    m_expansionLists[0] = new ExpansionBankList();
    // Entry 0 goes to the program editor and entry 1 to the drum kits in InitSections, so both
    // must exist before it. They are raw pointers that the destructor deletes.
    m_expansionLists[1] = new ExpansionBankList();
    InitSections(plugin);
    // The setup must be read before the next step, since LoadStartupFile decides by its values.
    m_setup.LoadFromRegistry();
    // 16. The start-up file.
    LoadStartupFile();
    // 17 and 18. Category memory and lists.
    FillCategoryMemory(2);
    // Filled after the start-up file, so that the remembered sounds come from the banks as loaded.
    FillCategoryMemory(0);
    m_programCategories.Init(kCategoryCount, &m_programBanks, 2);
    m_combiCategories.Init(kCategoryCount, &m_combiBanks, 0);
    // The audio thread's copy of the routing state.
    WatchTrackChannels(true);
    // The watch reports later changes only, so the first copy is made by hand.
    RefreshRealtimeState();
}

// Teardown goes from the outside in: first the callbacks from the tracks, then the connection, the
// timers and queued notifications, then the link and last the dispatcher. The timers need the
// dispatcher alive to be destroyed.
CRemoteSynthImpl::~CRemoteSynthImpl() {
    WatchTrackChannels(false);
    Disconnect();
    if (m_dispatch) {
        if (m_timer2 != 0)
            m_dispatch->DestroyTimer(m_timer2);
        if (m_timer1 != 0)
            m_dispatch->DestroyTimer(m_timer1);
        // Notifications other threads posted that have not run yet are
        // dropped: none may reach this object once it is going.
        m_dispatch->DropHandler(this);
    }
    // The link's threads call this object until the link is gone; the
    // dispatcher drops whatever is still queued for it and for the sections.
    m_link.reset();
    // The plain pointer is cleared before its target is freed, so it never points to a deleted
    // dispatcher.
    m_dispatchView = nullptr;
    m_dispatch.reset();
    {
        CHfcScopedLock lock(&m_sinkLock);
        m_midiSinks.clear();
        m_sinks.clear();
    }
    delete m_expansionLists[0];
    delete m_expansionLists[1];
    m_expansionLists[0] = m_expansionLists[1] = nullptr;
    // The lists and then the sections go with the members, in reverse order.
}

// Builds eleven banks back to back in m_gm.programs: GM at 0, variations g(1) to g(9) at 1 to 9,
// and the drum bank g(d) at 10. GetProgramData reaches them as banks 6 to 16.
void CRemoteSynthImpl::BuildGMBanks() {
    constexpr std::uint32_t kBank = kProgramsPerBank * kProgramSize;
    std::uint8_t* gm = m_gm.programs;
    for (std::uint32_t p = 0; p < kProgramsPerBank; ++p)
        std::memcpy(gm + p * kProgramSize, GetGMProgram(static_cast<int>(p)), kProgramSize);
    // Variation banks g(1) to g(9): a slot without a variation of its own
    // holds the GM program, its name shifted right behind a '*'.
    const std::uint8_t* map = GetGMVariationMap();
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(kGMVariationBankCount); ++k) {
        for (std::uint32_t p = 0; p < kProgramsPerBank; ++p) {
            // Bank 0 is the GM bank, hence k + 1: for k = 1 the slot lies in g(2), two bank sizes
            // in.
            std::uint8_t* slot = gm + (k + 1) * kBank + p * kProgramSize;
            // A clear top bit makes the byte the index of a variation program: 0x05 takes
            // variation 5. A set top bit means there is none for this number.
            const std::uint8_t variation = map[k * kProgramsPerBank + p];
            if ((variation & 0x80) == 0) {
                std::memcpy(slot, GetGMVariationProgram(variation), kProgramSize);
                continue;
            }
            const std::uint8_t* program = GetGMProgram(static_cast<int>(p));
            std::memcpy(slot, program, kProgramSize);
            slot[0] = '*';
            // The name is taken from the source again, not shifted within the slot, so the ranges
            // do not overlap. It keeps its first 23 of 24 bytes behind the '*'; "Piano" becomes
            // "*Piano".
            std::memcpy(slot + 1, program, kNameSize - 1);
        }
    }
    // Bank g(d): the GM drum kit program of each number.
    const std::uint8_t* drums = GetGMDrumBankMap();
    // The 10 counts the GM bank and nine variation banks. With another number of variation banks,
    // this offset and the range in GetProgramData must change too.
    for (std::uint32_t p = 0; p < kProgramsPerBank; ++p)
        std::memcpy(gm + 10 * kBank + p * kProgramSize, GetGMDrumKitProgram(drums[p]),
                    kProgramSize);
}

// The sections refer to each other in circles: m_rtc gets m_progPlay before that is initialised,
// and m_progPlay gets m_rtc in turn. An Init that starts using a neighbour at once therefore
// depends on the order here.
void CRemoteSynthImpl::InitSections(void* plugin) {
    std::uint8_t* image = m_image.data();
    m_setup.Init(this, m_setupBlock, plugin);
    m_rtc.Init(this, &m_progPlay, &m_progEdit, &m_combi, &m_multi, &m_global);
    m_automation.Init(this, &m_rtc, &m_progPlay, &m_combi, &m_multi);
    m_global.Init(this, &m_rtc, &m_arpPatterns, &m_progPlay, &m_progEdit, &m_combi, &m_multi,
                  &m_favorites, image + kGlobalOffset);
    m_favorites.Init(this, image + kFavoritesOffset);
    m_drumKits.Init(this, image + kDrumKitsOffset, &m_global, m_expansionLists[1]);
    m_arpPatterns.Init(this, image + kArpPatternsOffset, &m_global);
    m_progPlay.Init(this, &m_rtc, &m_progEdit, image, GetInitProgRecord());
    m_progEdit.Init(this, &m_rtc, &m_progPlay, image, m_expansionLists[0], GetInitProgRecord());
    m_combi.Init(this, &m_rtc, image, &m_progPlay, &m_progEdit, GetInitCombiRecord());
    m_multi.Init(this, &m_rtc, image, &m_global, &m_progPlay, &m_progEdit, GetDefaultMultiRecord());
}

void CRemoteSynthImpl::LoadStartupFile() {
    m_startupFileLoaded = false;
    // Both settings have to agree: any filter value other than 0, or auto load at 0, leaves the
    // start-up file alone.
    if (m_setup.GetValue(kSetupFilterAllSw) != 0 || m_setup.GetValue(kSetupAutoLoadData) == 0)
        return;
    const std::string field = m_setup.GetValueText(kSetupAutoLoadFileName);
    const std::string path = field.c_str(); // the text up to its first NUL
    if (path.empty())
        return;
    // A failed load leaves the flag false and does not stop construction.
    if (LoadAllDataFile(path.c_str()))
        m_startupFileLoaded = true;
}

// Modes that share an editor are folded together: 1 becomes 0 and 3 becomes 2. A mode without an
// editor, such as 5, gives 255.
std::uint8_t CRemoteSynthImpl::EditorModeOf(std::int32_t synthMode) {
    switch (synthMode) {
    case 0:
    case 1:
        return 0;
    case 2:
    case 3:
        return 2;
    case 4:
        return 4;
    case 8:
        return 8;
    default:
        return 255;
    }
}

// Returns a reference without locking; FillCategoryMemory takes m_categoryLock before it calls.
// Kinds 0 and 1 share the combination memory.
CRemoteSynthImpl::CategoryMemory& CRemoteSynthImpl::CategoryMemoryOf(std::int32_t kind) {
    return kind == 0 || kind == 1 ? m_combiCategoryMemory : m_programCategoryMemory;
}

// Walks the banks in list order and keeps the first sound of each category from 0 to 10. It stops
// early once all eleven are found; a category without a sound keeps its previous entry.
void CRemoteSynthImpl::FillCategoryMemory(std::int32_t kind) {
    if (kind != 0 && kind != 2)
        return;
    CBankListImpl& banks = kind == 2 ? m_programBanks : m_combiBanks;
    std::lock_guard<std::mutex> lock(m_categoryLock);
    CategoryMemory& memory = CategoryMemoryOf(kind);
    bool found[kLastSearchedCategory + 1] = {};
    int missing = kLastSearchedCategory + 1;
    for (std::int32_t b = 0; b < banks.GetCount() && missing > 0; ++b) {
        IBank* bank = banks.GetBank(b);
        const std::int32_t count = bank ? bank->GetCount() : 0;
        for (std::int32_t n = 0; n < count && missing > 0; ++n) {
            const SoundRef ref{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(n)};
            const std::int32_t category = GetSoundCategory(this, kind, ref, nullptr);
            // Sounds outside the searched range and later finds are passed over. If numbers 3 and
            // 7 of the first bank both have category 4, entry 4 holds number 3.
            if (category < 0 || category > kLastSearchedCategory || found[category])
                continue;
            found[category] = true;
            memory.entries[category] = ref;
            --missing;
        }
    }
    // Entry 11 is not searched for: it is set to the first slot of the U bank, which is bank 4 for
    // programs and bank 2 for combinations.
    memory.entries[11] = kind == 2 ? SoundRef{4, 0} : SoundRef{2, 0};
}

// Without fillMemory the remembered sounds stay as they are and only the list is rebuilt.
void CRemoteSynthImpl::RefreshCategories(std::int32_t kind, bool fillMemory) {
    if (kind != 0 && kind != 2)
        return;
    if (fillMemory)
        FillCategoryMemory(kind);
    if (kind == 2)
        m_programCategories.Build(nullptr, &m_programBanks, 2);
    else
        m_combiCategories.Build(nullptr, &m_combiBanks, 0);
}

// Brings everything derived from the image back in line after its bytes were replaced. Observers
// are told last, so that they find sections, categories and current sound already updated. Without
// chooseCurrentProgram the current sound stays as the image has it.
void CRemoteSynthImpl::ResetModel(bool chooseCurrentProgram) {
    // 1. Flags of the sounds.
    m_progPlay.ClearFlags();
    m_combi.Parts().ResetFlags();
    m_multi.Parts().ResetFlags();
    // 2 and 3. Every section reads the new bytes.
    m_global.Refresh(nullptr);
    m_drumKits.NotifyChanged();
    m_arpPatterns.SyncCurrentPattern();
    m_progPlay.Refresh(nullptr);
    m_progEdit.Refresh(nullptr);
    m_combi.Refresh(nullptr);
    m_multi.Refresh(nullptr);
    // 4 and 5. Category memory and lists.
    RefreshCategories(2);
    RefreshCategories(0);
    // 6. The current program: the first of category 0, else U000.
    if (chooseCurrentProgram) {
        SoundRef first = kNoSoundRef;
        CCategoryListImpl* list0 = m_programCategories.GetList(0);
        if (list0 && list0->GetCount() > 0)
            list0->GetIndex(&first, 0);
        // Catches a first sound that cannot be used as the current program and falls back to bank
        // 4, number 0.
        if (first.bank > 15 || first.number == kNoSoundField)
            first = SoundRef{4, 0};
        // State byte 0 holds the bank of the current program and byte 1 its number.
        SetStateByte(0, first.bank);
        SetStateByte(1, first.number);
    }
    // 7. Observers.
    PostDataChanged(2, kNoSoundRef);
    PostDataChanged(0, kNoSoundRef);
    PostDataChanged(4, kNoSoundRef);
    PostDataChanged(8, SoundRef{0, kNoSoundField});
    Post(kSynthModeChanged, GetSynthMode());
    SoundRef current{};
    // The sound is asked for afresh, because first exists only when a program was chosen above.
    GetCurrentSound(&current);
    PostCurrentSoundChanged(current);
    // 8. The link forgets the banks selected per channel.
    m_link->ResetChannelBanks();
}

// ---- the current-state block and sequencer entries ------------------------------------

std::uint8_t CRemoteSynthImpl::StateByte(std::uint32_t offset) {
    // The offset counts from the start of the current-state block, not of the image, and is not
    // checked against the block's size.
    MemoryImageGuard lock(MemoryImageLock());
    return m_image[kCurrentStateOffset + offset];
}

void CRemoteSynthImpl::SetStateByte(std::uint32_t offset, std::uint8_t value) {
    MemoryImageGuard lock(MemoryImageLock());
    m_image[kCurrentStateOffset + offset] = value;
    // This runs with the image lock held and takes it again, so the lock must let one thread enter
    // it repeatedly.
    RefreshRealtimeState();
}

// Copies the routing state into atomics, so that GetRealtimeState can read it without the image
// lock. Whatever changes one of these sources has to call this, or the audio thread goes on with
// old values.
void CRemoteSynthImpl::RefreshRealtimeState() {
    MemoryImageGuard lock(MemoryImageLock());
    m_rtMode.store(m_image[kModeOffset], std::memory_order_relaxed);
    SoundRef sound = kNoSoundRef;
    GetCurrentSound(&sound);
    // Bank and number share one 16-bit value, so a reader cannot get the bank of one sound with
    // the number of another. Bank 4, number 7 is stored as 0x0407.
    m_rtSound.store(static_cast<std::uint16_t>(sound.bank << 8 | sound.number),
                    std::memory_order_relaxed);
    for (int t = 0; t < 16; ++t)
        m_rtTrackChannel[t].store(static_cast<std::int8_t>(m_multi.GetTrackChannel(t)),
                                  std::memory_order_relaxed);
    m_rtGlobalChannel.store(static_cast<std::int8_t>(m_link->GetGlobalChannel()),
                            std::memory_order_relaxed);
    m_rtGmBankMap.store(m_link->IsGM2BankMap(), std::memory_order_relaxed);
}

// One watch object serves all 16 tracks. The destructor must take it off again before the members
// go, since it calls back into this object.
void CRemoteSynthImpl::WatchTrackChannels(bool on) {
    for (std::uint32_t t = 0; t < 16; ++t) {
        if (ISection* track = m_multi.Parts().Get(t)) {
            if (on)
                track->AddSink(&m_trackChannelWatch);
            else
                track->RemoveSink(&m_trackChannelWatch);
        }
    }
}

void CRemoteSynthImpl::TrackChannelWatch::OnParamValueChanged(ISection*, std::int32_t id) {
    // Only the low byte of the id tells which parameter changed; the higher bits are ignored.
    if ((id & 0xFF) == CTimbreStdSectionImpl::kChannel)
        m_owner->RefreshRealtimeState();
}

// Takes no lock. Each field is loaded on its own, so a call during an update can return some new
// and some old fields.
void CRemoteSynthImpl::GetRealtimeState(RealtimeState* out) {
    out->synthMode = m_rtMode.load(std::memory_order_relaxed);
    out->globalChannel = m_rtGlobalChannel.load(std::memory_order_relaxed);
    for (int t = 0; t < 16; ++t)
        out->trackChannel[t] = m_rtTrackChannel[t].load(std::memory_order_relaxed);
    out->gmBankMap = m_rtGmBankMap.load(std::memory_order_relaxed);
    // m_busy is a count, so the state stays busy until it is back at zero.
    out->busy = m_busy.load() > 0;
    const std::uint16_t sound = m_rtSound.load(std::memory_order_relaxed);
    out->currentSound =
        SoundRef{static_cast<std::uint8_t>(sound >> 8), static_cast<std::uint8_t>(sound & 0xFF)};
}

// Returns a pointer straight into the image, or null for an index out of range. No lock is held
// for the caller.
std::uint8_t* CRemoteSynthImpl::SeqEntry(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(kSeqEntryCount))
        return nullptr;
    return m_image.data() + kSeqEntriesOffset + kSeqEntrySize * static_cast<std::uint32_t>(index);
}

std::uint8_t* CRemoteSynthImpl::CurrentSeqEntry() {
    // State byte 17 selects the entry. A value at or above kSeqEntryCount gives null, so callers
    // must be ready for that.
    return SeqEntry(StateByte(17));
}

// ---- IHostProxy ----------------------------------------------------------------------

std::uint8_t CRemoteSynthImpl::GetSynthMode() {
    // StateByte adds the start of the state block again, so it is subtracted here.
    return StateByte(kModeOffset - kCurrentStateOffset);
}

std::int32_t CRemoteSynthImpl::GetTempo() {
    switch (GetMode()) {
    case 0:
    case 1:
        return m_combi.GetValue(kCombiTempoId);
    case 2:
    case 3:
        return m_progPlay.GetValue(kProgramTempoId);
    case 4:
        return m_multi.GetValue(kMultiTempoId);
    default:
        return kDefaultTempo;
    }
}

void CRemoteSynthImpl::SetStatusByte(std::uint8_t value) {
    m_clockSource = value;
}

// The link must have the new state first, because the refresh reads it back through IsGM2BankMap.
void CRemoteSynthImpl::SetGMBankMap(std::int32_t state) {
    m_link->SetGM2BankMap(state);
    // Announced only to the global section's observers.
    RefreshRealtimeState();
}

// Only the low four bits count, so 16 becomes channel 0. The converter is set through a static
// call that is not tied to this object.
void CRemoteSynthImpl::SetConverterGlobalChannel(std::int32_t channel) {
    m_converterGlobalChannel = static_cast<std::uint8_t>(channel & 0x0F);
    CStringConverterEnumCombiMIDICh::SetGlobalChannel(channel & 0x0F);
}

std::uint8_t* CRemoteSynthImpl::GetProgramBank(std::int32_t bank) {
    return GetProgramData(bank, 0);
}

// Banks 0 to 4 lie in the image and 6 to 16 in the GM data; 5 and everything else give null. The
// number wraps instead of failing: 130 means 2.
std::uint8_t* CRemoteSynthImpl::GetProgramData(std::int32_t bank, std::int32_t number) {
    const std::uint32_t n = static_cast<std::uint32_t>(number) & 0x7F;
    if (bank >= 0 && bank <= 4)
        return GetProgramDataIn(m_image.data(), bank, number);
    if (bank >= 6 && bank <= 16)
        return m_gm.programs +
               (static_cast<std::uint32_t>(bank - 6) * kProgramsPerBank + n) * kProgramSize;
    return nullptr;
}

// Only the image banks can be written. A GM bank gets no destination from GetProgramDataIn and
// returns false. Unlike CopyProgram, this leaves the drum references as they come.
bool CRemoteSynthImpl::SetProgramData(std::int32_t bank, std::int32_t number,
                                      const std::uint8_t* source) {
    std::uint8_t* destination = GetProgramDataIn(m_image.data(), bank, number);
    if (!destination || !source)
        return false;
    MemoryImageGuard lock(MemoryImageLock());
    // Allows overlap, since the source may itself point into the image.
    std::memmove(destination, source, kProgramSize);
    return true;
}

// Works on whatever image it is given, not just the synth's own. Bank and image are checked, while
// the number is reduced to 0 to 127.
std::uint8_t* CRemoteSynthImpl::GetProgramDataIn(std::uint8_t* image, std::int32_t bank,
                                                 std::int32_t number) {
    if (!image || bank < 0 || bank > 4)
        return nullptr;
    const std::uint32_t n = static_cast<std::uint32_t>(number) & 0x7F;
    return image + kProgramBanksOffset +
           (static_cast<std::uint32_t>(bank) * kProgramsPerBank + n) * kProgramSize;
}

// Replaces a reference whose program does not satisfy accept with the one find supplies. The
// result tells whether the reference named a stored program that could be read, not whether it was
// changed.
bool CRemoteSynthImpl::RepairDrumReference(std::uint8_t* record, std::uint32_t bankByte,
                                           std::uint32_t numberByte,
                                           bool (*accept)(const std::uint8_t* program),
                                           void (*find)(SoundRef*, IRemoteSynth*)) {
    std::int32_t bank, number;
    {
        // The lock covers only the two bytes. It is released for the lookup and the search and
        // taken again to store the result.
        MemoryImageGuard lock(MemoryImageLock());
        bank = record[bankByte];
        number = record[numberByte];
    }
    ISound* sound = FindStoredSound(this, 2, bank, number);
    if (!sound)
        return false;
    std::uint8_t program[kProgramSize];
    // The buffer starts uninitialised, so a short read must not reach accept.
    if (sound->Read(program, 0, kProgramSize) != kProgramSize)
        return false;
    if (accept(program))
        return true;
    SoundRef replacement = kNoSoundRef;
    find(&replacement, this);
    // When the search yields no usable program the old reference stays, and the call still returns
    // true.
    if (replacement.bank < 16 && replacement.number < 128) {
        MemoryImageGuard lock(MemoryImageLock());
        record[bankByte] = replacement.bank;
        record[numberByte] = replacement.number;
    }
    return true;
}

void CRemoteSynthImpl::CopyProgram(std::uint8_t* destination, const std::uint8_t* source) {
    if (!destination || !source)
        return;
    {
        // The block ends the lock after the copy; RepairDrumReference takes it itself where
        // needed.
        MemoryImageGuard lock(MemoryImageLock());
        std::memmove(destination, source, kProgramSize);
    }
    // The drum track's program must be a drum program, and the second
    // reference a program of the drum category; the second is looked at only
    // when the first names a stored program.
    if (RepairDrumReference(destination, kDrumProgramBankByte, kDrumProgramNumberByte,
                            IsDrumProgramRecord, FindFirstDrumProgram))
        RepairDrumReference(destination, kDrumCategoryBankByte, kDrumCategoryNumberByte,
                            IsDrumCategoryRecord, FindFirstDrumCategoryProgram);
}

void CRemoteSynthImpl::CopyCombi(std::uint8_t* destination, const std::uint8_t* source) {
    if (!destination || !source)
        return;
    bool keep;
    {
        MemoryImageGuard lock(MemoryImageLock());
        std::memmove(destination, source, kCombiSize);
        // Read after the copy, so the flag of the incoming record decides, not that of the record
        // it replaced.
        keep = (destination[kCombiDrumFlagsByte] & kCombiKeepDrumReference) != 0;
    }
    if (!keep)
        RepairDrumReference(destination, kCombiDrumBankByte, kCombiDrumNumberByte,
                            IsDrumProgramRecord, FindFirstDrumProgram);
}

// A multi is copied as it is; no drum reference is checked.
void CRemoteSynthImpl::CopyMulti(std::uint8_t* destination, const std::uint8_t* source) {
    if (!destination || !source)
        return;
    MemoryImageGuard lock(MemoryImageLock());
    std::memmove(destination, source, kMultiSize);
}

// The object's memory comes from PageAllocator, so it must be released through the matching
// operator delete below.
void* CRemoteSynthImpl::operator new(std::size_t size) {
    return PageAllocator<std::uint8_t>().allocate(size);
}

void CRemoteSynthImpl::operator delete(void* object) noexcept {
    // The size is not known here and 0 is passed, so the allocator's release must not depend on
    // it.
    PageAllocator<std::uint8_t>().deallocate(static_cast<std::uint8_t*>(object), 0);
}

} // namespace W35807

// Returns null when memory runs out or the constructor gets no dispatcher or link. Other
// exceptions pass through to the caller.
W35807::IRemoteSynth*
CreateRemoteSynthWithLink(void* plugin, const W35807::CRemoteSynthImpl::LinkFactory& makeLink) {
    // PCG files are recognised by the data-file loader once this has run.
    std::call_once(W35807::gPcgInstalled, InstallPcgFiles);
    try {
        return new W35807::CRemoteSynthImpl(plugin, makeLink);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The usual way in: the same construction with the link made by CreateRemoteMIDI.
W35807::IRemoteSynth* CreateRemoteSynth(void* plugin) {
    return CreateRemoteSynthWithLink(plugin, [] { return CreateRemoteMIDI(); });
}
