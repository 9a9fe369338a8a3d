// The instrument's 64 favorites: 16-byte entries that call up an internal
// combination or program or send MIDI to an external device. The rows address
// the current favorite; choosing a favorite sends a program change, which the
// instrument in favorite mode answers by calling that favorite up.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/CBankImpl.h"
#include "model/CSectionImplBaseT.h"
#include "model/CStringConverterEnumCombiMIDICh.h"

namespace W35807 {

class IRemoteSynth;

class CFavoriteSectionImpl : public CSectionImplBaseT<CFavoriteSectionImpl, IGlobalArraySection> {
public:
    static constexpr std::int32_t kFavoriteCount = 64;
    static constexpr std::uint32_t kEntrySize = 16;
    static constexpr std::int32_t kSoundSelectorId = static_cast<std::int32_t>(0xFFFF0000u);

    static const ParamTableDesc& Table();
    // The default entry: all 0 but byte 9 (audio song) = 200, "keep current".
    static const std::uint8_t* DefaultEntry();

    // Binds the section over the 64 entries starting at firstEntry.
    void Init(IHostProxy* host, std::uint8_t* firstEntry);

    // ---- IGlobalArraySection --------------------------------------------------------
    // Clamps the favorite to 0..63 (negative values count as large); unless sub
    // is 2 the instrument gets a program change with that number.
    GlobalArraySelection* Select(GlobalArraySelection* out, std::int32_t favorite,
                                 std::int32_t sub) override;
    GlobalArraySelection GetSelection() override { return GlobalArraySelection{0, m_favorite}; }
    std::int32_t GetCurrentIndex() override { return m_favorite; }
    std::int32_t SelectIndex(std::int32_t favorite) override;
    IBank* GetBank() override { return &m_bank; }
    std::int32_t GetReservedZero() override { return 0; }
    std::uint8_t* GetCurrentEntry() override;
    std::int32_t GetCurrentStep() override { return 0; }

    // Notification 1; the sound selector follows the current entry's bank and number.
    virtual void UpdateCurrentSound(const ModeChange* change);
    // The default send: mode code 8, the id and the raw field value.
    void SendParam(const ParamInfo& row) override;
    virtual std::int32_t SelectFavorite(std::int32_t favorite, std::int32_t sub);

    // ---- hooks --------------------------------------------------------------------
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override;
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;
    void Refresh(const ModeChange* change) override { UpdateCurrentSound(change); }

private:
    std::uint8_t EntryByte(std::uint32_t byte);
    void SetSoundSelector(std::int32_t value);
    void NotifyCurrentSound();

    std::atomic<std::int32_t> m_favorite{0};
    CStringConverterEnumCombiMIDICh m_channelConverter;
    IRemoteSynth* m_synth = nullptr;
    CBankImpl m_bank;
    std::uint8_t m_soundSelector[2] = {0, 0}; // bank x 128 + number, little-endian
    std::uint8_t m_favoriteSelector = 0;
};

} // namespace W35807
