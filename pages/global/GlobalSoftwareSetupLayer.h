// The Global Software Setup page: the editor's own settings of the setup
// section (not instrument data): which data take part in total recall and
// synchronisation, the data file loaded at start-up, automatic local
// control, the MIDI ports and whether the instrument's MIDI output is passed
// on to the host. The check boxes and the auto-load path are bound to the
// setup section; the two port popups are filled by the page and store the
// chosen port's name, which the synthesizer opens at its next connection.
//
// Threads: control handlers run on the UI thread; the connection notice is
// handled at once on the thread that delivers it, under the UI entry guard.
#pragma once

#include <string>
#include <vector>

#include "pages/global/GlobalPageLayerBase.h"

class QJDropdownList;

class GlobalSoftwareSetupLayer : public GlobalPageLayerBase {
public:
    static constexpr int kSetupKind = 11;
    static constexpr int kMidiInPopupId = static_cast<int>(0xFFFF0001u);
    static constexpr int kMidiOutPopupId = static_cast<int>(0xFFFF0002u);
    static constexpr int kMidiInNameId = static_cast<int>(0x8000ac00u);
    static constexpr int kMidiOutNameId = static_cast<int>(0x8000ad00u);
    static constexpr int kAutoLoadFileNameId = static_cast<int>(0x8000ab00u);
    static constexpr const char* kNoPort = "(none)";
    static constexpr const char* kNotConnected = " (not connected)";

    explicit GlobalSoftwareSetupLayer(W35807::IRemoteSynth* synth);

    // Open: the three panes (no dump button), then the framework.
    bool OnCreate() override;
    virtual void CreateDataSyncPane();
    virtual void CreateMIDISettingsPane();
    virtual void CreateLocalControlPane();
    void FillMIDIInPopup();
    void FillMIDIOutPopup();

    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    void OnControlValueChanged(CHfcControl* control, int value) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;
    // Refills both popups at once, even while the page is hidden.
    void OnConnectionChanged(W35807::IRemoteSynth* synth, bool connected, bool attempted) override;

    // What a port popup lists: the devices, with "(none)" or the stored name
    // marked " (not connected)" when the port is not open.
    struct PortItems {
        std::vector<std::string> items;
        int selected = 0;
    };
    static PortItems MakePortItems(const std::string& openName, const std::string& storedName,
                                   const std::vector<std::string>& devices);

    QJDropdownList* GetMidiInPopup() const { return m_midiIn; }
    QJDropdownList* GetMidiOutPopup() const { return m_midiOut; }

private:
    void FillPopup(QJDropdownList* popup, bool input);

    QJDropdownList* m_midiIn = nullptr;
    QJDropdownList* m_midiOut = nullptr;
};
