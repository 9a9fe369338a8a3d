#include "FakeHostProxy.h"

#include <cstring>

#include "win32/Win32.h"

namespace druve_test {

FakeHostProxy::FakeHostProxy(std::size_t imageSize) : image(imageSize, 0), m_dispatch(CreateAsyncDispatch()) {}

FakeHostProxy::~FakeHostProxy() = default;

void FakeHostProxy::Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void FakeHostProxy::CopyProgram(std::uint8_t* d, const std::uint8_t* s) { std::memcpy(d, s, 2140); }
void FakeHostProxy::CopyCombi(std::uint8_t* d, const std::uint8_t* s) { std::memcpy(d, s, 1980); }
void FakeHostProxy::CopyMulti(std::uint8_t* d, const std::uint8_t* s) { std::memcpy(d, s, 1980); }

void FakeHostProxy::NotifyRealtimeControl(std::int32_t id, std::int32_t value) {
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
    default: return nullptr;
    }
}

std::uint8_t* FakeHostProxy::GetStatusBytes(std::uint8_t* out) {
    if (out == nullptr) return out;
    out[0] = 0;
    out[1] = 0;
    out[2] = statusBytes.empty() ? 0 : statusBytes.back();
    return out;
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
    for (const Event& e : events) n += e.code == code ? 1 : 0;
    return n;
}

}  // namespace druve_test
