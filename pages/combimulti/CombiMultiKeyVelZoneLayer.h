// The key and velocity zone page of Combination and SEQ mode: for each of
// the 16 timbres (tracks) the top and bottom key and velocity with their
// slopes, as number fields and lists in rows, and as one zone bar per timbre
// over a keyboard and over a velocity scale. Every edit keeps the zone
// consistent (top >= bottom + both slope widths) by writing the corrected
// value itself; fields and bars follow the model. While a key or velocity
// field is typed into, a note played on the host's MIDI input or on the
// instrument enters that note's name (or velocity) into it.
//
// Threads: OnSynthMIDI comes on the host's UI thread, OnMIDIMessage on the
// editor's idle thread; both take the UI lock before they reach the fields.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/remoteapi/IRemoteSynthSink.h"
#include "pages/combimulti/CombiMultiLayerBase.h"

class QJControlContainer;
class QJControlCreater;
class W62ZoneSlopeBar;

class CombiMultiKeyVelZoneLayer : public CombiMultiLayerBase, public W35807::IRemoteSynthMIDISink {
public:
    // Offsets inside a timbre's parameter block.
    static constexpr int kTopKey = 35;
    static constexpr int kTopKeySlope = 36;
    static constexpr int kBottomKeySlope = 37;
    static constexpr int kBottomKey = 38;
    static constexpr int kTopVelocity = 39;
    static constexpr int kTopVelocitySlope = 40;
    static constexpr int kBottomVelocitySlope = 41;
    static constexpr int kBottomVelocity = 42;
    // The bars' ids: bits 16-19 tell key (2) from velocity (3), the low byte
    // is the timbre.
    static constexpr int kKeyBarId = 0x20000;
    static constexpr int kVelocityBarId = 0x30000;
    // Key slope widths in keys by list position; a velocity slope at
    // position p is 8 p steps wide.
    static constexpr int kKeySlopeWidths[16] = {0,  1,  2,  3,  4,  6,  8,  10,
                                                12, 18, 24, 30, 36, 48, 60, 72};

    // The list position whose width lies nearest the wanted width w among
    // those not wider than room (a tie takes the smaller); 15 when all fit
    // and none passes w.
    static int Nearest(bool key, int w, int room);
    static int SlopeWidth(bool key, int position);

    bool OnCreate() override;
    bool OnDestroy() override;
    void DrawOverlay(CHfcDrawContext* context) override;
    void UpdateCustomControl(CHfcControl* control, W35807::ISection* section, int paramId) override;
    virtual int GetTimbreParamBase(int index) = 0;

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    void OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    void OnSynthMIDI(W35807::IRemoteSynth* synth, const std::uint8_t* message,
                     std::int32_t length) override;

    void BuildKeyZonePane();
    void BuildVelocityZonePane();
    void AddTimbreIndicator(QJControlCreater& creater, QJControlContainer* container, int timbre);
    void ApplyKeyZoneEdit(int paramId, int value, bool fromField);
    void ApplyVelocityZoneEdit(int paramId, int value, bool fromField);
    void EnterNoteFromMIDI(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

    W62ZoneSlopeBar* KeyZoneBar(int timbre) const { return keyZoneBars[timbre]; }
    W62ZoneSlopeBar* VelocityZoneBar(int timbre) const { return velocityZoneBars[timbre]; }

protected:
    CombiMultiKeyVelZoneLayer(W35807::IRemoteSynth* synth, int sectionKind, bool timbreGroups);
    ~CombiMultiKeyVelZoneLayer() override;

private:
    QJControlContainer* MakeContainer(const char* image, int x, int y, int w, int h);
    // A caption row with one field or list per timbre.
    void BuildRow(int y, const char* caption, int offset, bool list, bool framed);
    void BuildZoneArea(int y, int h, const char* caption, bool key);
    void ApplyZoneEdit(bool key, int paramId, int value, bool fromField);
    void Place(CHfcControl* control, QJControlContainer* container);

    std::array<W62ZoneSlopeBar*, 16> keyZoneBars{};
    std::array<W62ZoneSlopeBar*, 16> velocityZoneBars{};
    bool m_midiSinkAdded = false;
};

class CombiKeyVelZoneLayer : public CombiMultiKeyVelZoneLayer {
public:
    explicit CombiKeyVelZoneLayer(W35807::IRemoteSynth* synth);
    int GetTimbreParamBase(int index) override { return (index + 9) * 256; }
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
};

class MultiKeyVelZoneLayer : public CombiMultiKeyVelZoneLayer {
public:
    explicit MultiKeyVelZoneLayer(W35807::IRemoteSynth* synth);
    int GetTimbreParamBase(int index) override { return (index + 8) * 256; }
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
};
