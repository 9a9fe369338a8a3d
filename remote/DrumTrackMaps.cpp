#include "remote/DrumTrackMaps.h"

#include "remote/SoundBlockLayout.h"

namespace RemoteEdit {

namespace {

using namespace SoundBlockLayout;

// Program record byte b lies at b - 1256 within the settings.
constexpr std::uint8_t S(std::uint32_t recordByte) {
    return static_cast<std::uint8_t>(recordByte - kDrumTrackProgramSettingsOffset);
}
constexpr ByteMapEntry C(std::uint8_t t, std::uint8_t s) {
    return {t, s, ByteMapOp::Copy};
}

const ByteMapEntry kEntries[] = {
    C(1, S(1267)),  // program bank
    C(0, S(1266)),  // program number
    C(22, S(1263)), // bus select
    C(17, S(1258)), C(18, S(1259)), C(19, S(1260)), C(20, S(1261)), C(21, S(1262)),
};

} // namespace

const ByteMap kDrumTrackSettingsToTimbre{kEntries, sizeof kEntries / sizeof kEntries[0],
                                         kDrumTrackProgramSettingsSize, kPartSize};

} // namespace RemoteEdit
