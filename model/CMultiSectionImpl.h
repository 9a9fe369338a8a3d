// The current multi: the 1980-byte record of the song that sequencer mode
// plays (image offset 3380404), transmitted with mode byte 4. The
// combination's twin under shifted ids (IFX1-IFX5 at 0x1900-0x1D00, MFX1
// 0x1F00, MFX2 0x2000, track n at 0x800 + 0x100 n), plus the song's current
// track (0x2300) and tempo (0x2301), which the section keeps itself.
#pragma once

#include "model/CCombiMultiSectionT.h"
#include "model/CMultiTrackSectionImpl.h"
#include "model/SoundRef.h"

namespace W35807 {
class IRemoteSynth;
}

extern const ParamTableDesc MultiParamTable;

class CMultiSectionImpl
    : public CCombiMultiSectionT<CMultiSectionImpl, CMultiTrackSectionImpl, true> {
public:
    static constexpr std::int32_t kCurrentTrackId = 0x2300;
    static constexpr std::int32_t kTempoId = 0x2301;

    CMultiSectionImpl();
    ~CMultiSectionImpl() override = default;

    // Binds the slots, the tracks and the section over the current multi of
    // the image. blankMulti is the default record (null: the rows' own
    // defaults). The program play section is not used.
    void Init(IHostProxy* host, CRTCSectionImpl* realtimeControl, std::uint8_t* image,
              W35807::ISection* global, W35807::ISection* progPlay, W35807::ISection* progEdit,
              const std::uint8_t* blankMulti = nullptr);

    // Notification 1 for the multi.
    void NotifyChanged() { Post(kSectionChanged, 0); }

    // Track operations of sequencer mode; a track outside 0 to 15 is refused
    // (-1, nothing written).
    std::int32_t GetTrackChannel(std::int32_t track);
    // Keeps the bank, replaces the number; notified, not sent.
    void SetTrackProgramNumber(std::int32_t track, std::int32_t number);
    // Writes bank position x 128 + number; notified, not sent.
    void SetTrackProgram(std::int32_t track, SoundRef program);

    // The 16 text rows 0xFFFF0005-0xFFFF0014 overlay the drum track's step
    // bytes (and each other): they can be read, never written.
    static bool IsOverlayTextRow(std::int32_t id);
    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t origin) override;

    // Typing a track number with transmission stores it without a parameter
    // change and sends the whole multi instead, then the knobs again.
    std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                               std::int32_t origin) override;

    void OnValueChanged(std::int32_t id, std::int32_t origin) override;
    void Refresh(const ModeChange* change) override;
    bool AdjustParamInfo(std::int32_t index, ParamInfo& out) override;

    // The local rows' storage (read under the memory-image lock).
    std::int32_t LocalTempo();
    std::int32_t LocalTrack();

private:
    // The song's tempo and current track live in the current sequencer entry,
    // which the synthesizer keeps (null without one: the tempo reads 12000).
    W35807::IRemoteSynth* Synth();

    W35807::ISection* m_global = nullptr;
    std::uint8_t m_localTempo[2]; // little-endian, as the row's accessor reads it
    std::uint8_t m_localTrack = 0;
};
