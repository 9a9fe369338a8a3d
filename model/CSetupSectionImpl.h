// The editor's own software setup: what the transfers carry, local control at
// connect, the all-data file loaded at start-up, the MIDI ports and two
// switches of the plug-in's MIDI handling. Never transmitted (mode code 255);
// stored in the current user's registry, one value per row named after its label.
#pragma once

#include "model/CSectionImplBaseT.h"

// The transfer filter packed from the setup's switches.
struct TransferFilter {
    std::uint8_t bytes[12];
};

class CSetupSectionImpl : public CSectionImplBaseT<CSetupSectionImpl, W35807::ISection> {
public:
    static constexpr std::uint32_t kSize = 404;
    static constexpr const char* kRegistryKey = "Software\\PELK\\DRUVE Editor";

    // The plug-in object is asked whether it runs in its own standalone host.
    void Init(IHostProxy* host, std::uint8_t* buffer, void* plugin);

    // Reads every value from the registry (defaults for missing or unreadable
    // ones) and posts notification 1 once. False, with the buffer unchanged,
    // when the key cannot be opened or created.
    bool LoadFromRegistry();
    // Stores every row. False when the key cannot be opened or a write fails.
    bool SaveToRegistry();
    // Stores one row; answers whether the row exists (false also when the key
    // cannot be opened or the write fails).
    bool SaveOneToRegistry(std::int32_t id);
    bool PackMIDIFilter(TransferFilter& out);

    bool FillParamInfo(std::int32_t index, ParamInfo& out) override;
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;

    static const ParamTableDesc kTable;
    // The setup default block (404 bytes).
    static const std::uint8_t* DefaultBlock();

private:
    // Reads a switch from the bytes, bypassing the row fill (which asks switches itself).
    bool Switch(std::int32_t id) { return GetValueUnclamped(id) != 0; }
    bool StoreRow(class CHfcPreferences& prefs, const ParamInfo& row);

    IHostProxy* m_synthHost = nullptr;
    void* m_plugin = nullptr;
};
