/*
 * Holds the fake synthesizer's answers that take more than one line. A sound kind is mapped to
 * whichever section or list pointer the test has set, the sequencer's track and tempo live as
 * bytes in the memory image, and some reports are appended under a mutex. Sound queries answer
 * with no sound and commands fail. RecordingSink, at the end, logs section callbacks for a test to
 * count.
 */
#include "FakeHostProxy.h"

#include <cstring>

#include "model/MemoryImage.h"
#include "model/MemoryImageLock.h"
#include "win32/Win32.h"

namespace druve_test {

// The image starts zero-filled, so its current entry is 0. Construct the object on the thread that
// will call Pump, as the dispatcher belongs to its creating thread.
FakeHostProxy::FakeHostProxy(std::size_t imageSize) : image(imageSize, 0), m_dispatch(CreateAsyncDispatch()) {}

FakeHostProxy::~FakeHostProxy() = default;

void FakeHostProxy::Pump() {
    // The null window takes messages for any window of the calling thread, and the loop runs until
    // the queue is empty, so calls queued by a handler run too.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Both buffers must hold at least 2140 bytes and must not overlap.
void FakeHostProxy::CopyProgram(std::uint8_t* d, const std::uint8_t* s) { std::memcpy(d, s, 2140); }
void FakeHostProxy::CopyCombi(std::uint8_t* d, const std::uint8_t* s) { std::memcpy(d, s, 1980); }
void FakeHostProxy::CopyMulti(std::uint8_t* d, const std::uint8_t* s) { std::memcpy(d, s, 1980); }

void FakeHostProxy::NotifyKnobChange(std::int32_t id, std::int32_t value) {
    std::lock_guard<std::mutex> lock(m_lock);
    realtimeReports.push_back({id, value});
}

void FakeHostProxy::SetMidiOutToHost(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    midiOutToHost.push_back(on);
}

void FakeHostProxy::SetIgnoreTrackProgramChanges(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    ignoreTrackProgramChanges.push_back(on);
}

W35807::ISoundSection* FakeHostProxy::GetSoundSection(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1: return combiSection;
    case 2: return progPlaySection;
    case 3: return progEditSection;
    case 4: return multiSection;
    default: return nullptr;
    }
}

W35807::ISoundSection* FakeHostProxy::GetPlaySection(std::int32_t kind) {
    // Only kind 3 differs: GetSoundSection(3) gives the edit section, this gives the play section.
    return kind == 3 ? progPlaySection : GetSoundSection(kind);
}

W35807::IBankList* FakeHostProxy::GetBankList(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1: return combiBanks;
    case 2:
    case 3: return programBanks;
    case 4: return songBanks;
    default: return nullptr;
    }
}

W35807::IBankList* FakeHostProxy::GetCategoryList(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1: return combiCategories;
    case 2:
    case 3: return programCategories;
    // Kind 4 has a bank list but no category list, so it ends here with null.
    default: return nullptr;
    }
}

std::uint8_t* FakeHostProxy::GetStatusBytes(std::uint8_t* out) {
    if (out == nullptr) return out;
    out[0] = 0;
    out[1] = 0;
    // The buffer needs room for three bytes; after status bytes 5 and 9 it reads {0, 0, 9}.
    out[2] = statusBytes.empty() ? 0 : statusBytes.back();
    return out;
}

SoundRef* FakeHostProxy::GetCurrentSound(SoundRef* out) {
    if (out)
        *out = kNoSoundRef;
    return out;
}

SoundRef* FakeHostProxy::SelectSound(SoundRef* out, const SoundRef*) {
    // The requested sound is ignored, so a selection never takes effect.
    return GetCurrentSound(out);
}

SoundRef* FakeHostProxy::GetCategorySound(SoundRef* out, std::int32_t, std::int32_t) {
    return GetCurrentSound(out);
}

bool FakeHostProxy::ExecuteCommand(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t, RemoteResult* result) {
    if (result)
        *result = kRemoteFailed;
    return false;
}

std::uint8_t* FakeHostProxy::CurrentSeqEntry() {
    using namespace MemoryImageLayout;
    // Only emptiness is tested, so an image that is not empty must be large enough for the whole
    // layout.
    if (image.empty())
        return nullptr;
    const std::uint8_t entry = image[kCurrentStateOffset + 17];
    // Keeps an index read from the image from pointing past the last entry.
    if (entry >= kSeqEntryCount)
        return nullptr;
    return image.data() + kSeqEntriesOffset + kSeqEntrySize * entry;
}

void FakeHostProxy::SetSeqTrack(std::int32_t track) {
    std::uint8_t* entry = CurrentSeqEntry();
    if (!entry)
        return;
    MemoryImageGuard lock(MemoryImageLock());
    // Keeps the low four bits: track 17 is stored as 1.
    entry[1981] = static_cast<std::uint8_t>(track & 0x0F);
}

std::uint16_t FakeHostProxy::GetSeqTempo() {
    std::uint8_t* entry = CurrentSeqEntry();
    if (!entry)
        return 12000;
    MemoryImageGuard lock(MemoryImageLock());
    // Low byte first: 12000 is 0x2EE0, held as 0xE0 at 1236 and 0x2E at 1237.
    return static_cast<std::uint16_t>(entry[1236] | (entry[1237] << 8));
}

void FakeHostProxy::StoreSeqTempo(std::int32_t tempo) {
    std::uint8_t* entry = CurrentSeqEntry();
    if (!entry)
        return;
    MemoryImageGuard lock(MemoryImageLock());
    // Only 16 bits are stored, so a tempo of 70000 reads back as 4464.
    entry[1236] = static_cast<std::uint8_t>(tempo & 0xFF);
    entry[1237] = static_cast<std::uint8_t>((tempo >> 8) & 0xFF);
}

void RecordingSink::OnSectionChanged(W35807::ISection* s) { events.push_back({1, s, 0, GetCurrentThreadId()}); }
void RecordingSink::OnParamInfoChanged(W35807::ISection* s, std::int32_t id) {
    events.push_back({2, s, id, GetCurrentThreadId()});
}
void RecordingSink::OnParamValueChanged(W35807::ISection* s, std::int32_t id) {
    events.push_back({3, s, id, GetCurrentThreadId()});
}
std::size_t RecordingSink::Count(int code) const {
    std::size_t n = 0;
    // Counts events whose code matches: codes 1, 3, 3 give 2 for code 3.
    for (const Event& e : events) n += e.code == code ? 1 : 0;
    return n;
}

}  // namespace druve_test
