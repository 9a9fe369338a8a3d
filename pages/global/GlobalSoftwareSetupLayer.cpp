/*
 * Builds three panes of check boxes, captions and port popups for the setup section, and keeps the
 * popups in step with the MIDI ports. Check boxes are bound, so the framework moves their values;
 * the popups are not, so the page fills them and writes a chosen name back itself. Filling runs
 * from the synthesizer's port state through MakePortItems, which decides the entries and the
 * selection, into the popup. It happens once when the MIDI pane is built and again at each
 * connection notice.
 */
#include "pages/global/GlobalSoftwareSetupLayer.h"

#include "base/CHfcUiLock.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcControl.h"
#include "midi/MidiDeviceDesc.h"
#include "model/ISection.h"
#include "model/MidiDeviceNames.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalPanes.h"

namespace {

using global_panes::PaneBuilder;

// The setup ids have their top bit set, so as int they are negative; the cast keeps the literals
// readable as hex.
constexpr int Setup(unsigned id) {
    return static_cast<int>(id);
}

constexpr int kDropdown154 = 0;
constexpr int kPathStyle = 3;

struct MenuLabel {
    int id;
    const char* label;
};
// Rows with id -1 and an empty label stand between groups of commands and are appended like the
// others, so their position in the table matters.
constexpr MenuLabel kMenu[] = {
    {1060, "Save as Default..."},
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1071, "Select Auto Load File..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
};

// Builds the controls of one body at page positions.
class BodyControls {
public:
    // Callers give page positions, while the creater counts from the body's corner, so the corner
    // is subtracted: a check box at (19, 32) in the body at (9, 25) is created at (10, 7). The
    // builder is held by reference and must outlive this object.
    BodyControls(const PaneBuilder& panes, QJControlContainer* body, int kind)
        : m_panes(panes), m_creater(panes.CreaterFor(body)), m_x(body->rect.left),
          m_y(body->rect.top), m_kind(kind) {}
    void Check(int x, int y, int id) {
        m_panes.Bind(m_creater.CreateCheckBox(x - m_x, y - m_y, id, 0), m_kind, id);
    }
    void Caption(int x, int y, int w, const char* text) {
        m_panes.Label(m_creater, x - m_x, y - m_y, w, text);
    }
    QJControlCreater& Creater() { return m_creater; }
    int X() const { return m_x; }
    int Y() const { return m_y; }

private:
    const PaneBuilder& m_panes;
    QJControlCreater m_creater;
    int m_x, m_y, m_kind;
};

} // namespace

// With hasDumpSwitch false, the base class hands every control change straight on to the
// framework.
GlobalSoftwareSetupLayer::GlobalSoftwareSetupLayer(W35807::IRemoteSynth* synth)
    : GlobalPageLayerBase(synth, "") {
    SetSectionKind(kSetupKind);
    hasDumpSwitch = false;
    dumpSwitchId = -1;
}

bool GlobalSoftwareSetupLayer::OnCreate() {
    CreateDataSyncPane();
    CreateMIDISettingsPane();
    CreateLocalControlPane();
    return GlobalPageLayerBase::OnCreate();
}

// The bodies are placed one pixel apart: the first ends at 25 + 27 = 52 and the next starts at 53.
// The PROG and COMBI bodies share a row and together reach x = 407, the right edge of the
// full-width ones. Changing a height means moving everything below it.
void GlobalSoftwareSetupLayer::CreateDataSyncPane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    // Wider than the other titles: 200 pixels would cut this one.
    panes.TitleBar(9, 5, 398, 20, "Total Recall & Data Sync Settings", 260);

    BodyControls all(panes, panes.Body(9, 25, 398, 27), kind);
    all.Check(19, 32, Setup(0x80008100u));
    all.Caption(37, 32, 60, "ALL");

    BodyControls prog(panes, panes.Body(9, 53, 198, 158), kind);
    prog.Check(19, 60, Setup(0x80008200u));
    prog.Caption(37, 60, 30, "PROG");
    const char* const progBanks[] = {"A", "B", "C", "D", "U"};
    // Bank ids are 0x100 apart and rows 26 pixels apart: k = 4, bank U, gives id 0x80008700 at y =
    // 185.
    for (int k = 0; k < 5; ++k) {
        prog.Check(39, 81 + 26 * k, Setup(0x80008300u + 0x100u * k));
        prog.Caption(61, 81 + 26 * k, 60, progBanks[k]);
    }

    BodyControls combi(panes, panes.Body(208, 53, 199, 158), kind);
    combi.Check(218, 60, Setup(0x80009100u));
    combi.Caption(236, 60, 70, "COMBI");
    const char* const combiBanks[] = {"A", "B", "U"};
    // The same steps as for the program banks: k = 2, bank U, gives id 0x80009400 at y = 133.
    for (int k = 0; k < 3; ++k) {
        combi.Check(238, 81 + 26 * k, Setup(0x80009200u + 0x100u * k));
        combi.Caption(260, 81 + 26 * k, 30, combiBanks[k]);
    }

    BodyControls seq(panes, panes.Body(9, 212, 398, 27), kind);
    seq.Check(19, 219, Setup(0x8000a100u));
    seq.Caption(37, 219, 30, "SEQ");
    BodyControls kit(panes, panes.Body(9, 240, 398, 27), kind);
    kit.Check(19, 247, Setup(0x8000a300u));
    kit.Caption(37, 247, 60, "Drum Kit");
    BodyControls arp(panes, panes.Body(9, 268, 398, 27), kind);
    arp.Check(19, 275, Setup(0x8000a500u));
    arp.Caption(37, 275, 130, "Arpeggio Pattern");

    panes.TitleBar(9, 298, 798, 20, "Auto Load File", 200);
    BodyControls load(panes, panes.Body(9, 318, 798, 76), kind);
    load.Check(19, 328, Setup(0x8000aa00u));
    load.Caption(37, 328, 200, "Load data file automatically at starting up");
    load.Caption(37, 353, 68, "Data file:");
    // Made directly by the creater instead of through Caption, since Label already adopts what it
    // makes and Bind below adopts too. It also needs its own id to be bound by.
    QJStaticText* path = load.Creater().CreateLabel(
        89 - load.X(), 352 - load.Y(), "", 600, global_panes::kRowHeight, kPathStyle,
        QJStaticText::kLeft, QJStaticText::kMiddle, kAutoLoadFileNameId);
    panes.Bind(path, kind, kAutoLoadFileNameId);
}

void GlobalSoftwareSetupLayer::CreateMIDISettingsPane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    panes.TitleBar(410, 55, 397, 20, "MIDI Settings", 200);
    QJControlContainer* body = panes.Body(410, 75, 397, 220);
    BodyControls midi(panes, body, kind);
    midi.Caption(420, 91, 120, "MIDI IN Port:");
    // Adopted but not bound: its entries are port names gathered at run time, not the values of a
    // parameter.
    m_midiIn = static_cast<QJDropdownList*>(panes.Adopt(midi.Creater().CreateDropdownList(
        519 - midi.X(), 91 - midi.Y(), kDropdown154, kMidiInPopupId)));
    if (m_midiIn)
        body->controls.push_back(m_midiIn);
    // Must follow the assignment of m_midiIn, because FillPopup returns at once on a null popup.
    FillMIDIInPopup();
    midi.Caption(420, 118, 120, "MIDI OUT Port:");
    m_midiOut = static_cast<QJDropdownList*>(panes.Adopt(midi.Creater().CreateDropdownList(
        519 - midi.X(), 118 - midi.Y(), kDropdown154, kMidiOutPopupId)));
    if (m_midiOut)
        body->controls.push_back(m_midiOut);
    FillMIDIOutPopup();
    midi.Check(420, 145, Setup(0x8000b000u));
    midi.Caption(438, 145, 360,
                 "Send DRUVE's MIDI Out data to the host application (VST Plug-In only)");
}

void GlobalSoftwareSetupLayer::CreateLocalControlPane() {
    const PaneBuilder panes(this);
    panes.TitleBar(410, 5, 397, 20, "Local Control", 200);
    BodyControls local(panes, panes.Body(410, 25, 397, 27), GetSectionKind());
    local.Check(420, 32, Setup(0x8000a800u));
    local.Caption(438, 32, 100, "Auto Local Control");
}

GlobalSoftwareSetupLayer::PortItems
GlobalSoftwareSetupLayer::MakePortItems(const std::string& openName, const std::string& storedName,
                                        const std::vector<std::string>& devices) {
    // An open port wins over the stored name. With devices A and B and nothing open, an empty
    // stored name gives "(none)", A, B; stored B gives A, "B (not connected)" with entry 1
    // selected; stored C gives "C (not connected)", A, B with entry 0 selected.
    PortItems out;
    const int n = static_cast<int>(devices.size());
    if (!openName.empty()) {
        out.items = devices;
        for (int i = 0; i < n; ++i)
            if (devices[i] == openName)
                out.selected = i; // the last exact match
        return out;
    }
    // No port is open and none was ever stored, so the placeholder goes first, where the default
    // selection 0 finds it.
    if (storedName.empty()) {
        out.items.push_back(kNoPort);
        out.items.insert(out.items.end(), devices.begin(), devices.end());
        return out;
    }
    // The stored device is present but not open: it is marked in its own place, so the list keeps
    // the device order and gains no duplicate.
    for (int k = 0; k < n; ++k) {
        if (devices[k] == storedName) {
            out.items = devices;
            out.items[k] += kNotConnected;
            out.selected = k;
            return out;
        }
    }
    // The stored device is absent. Its name is still listed, in front, so the user sees which port
    // is remembered.
    out.items.push_back(storedName + kNotConnected);
    out.items.insert(out.items.end(), devices.begin(), devices.end());
    return out;
}

void GlobalSoftwareSetupLayer::FillMIDIInPopup() {
    FillPopup(m_midiIn, true);
}

void GlobalSoftwareSetupLayer::FillMIDIOutPopup() {
    FillPopup(m_midiOut, false);
}

// Rebuilds the whole popup from the current state, so it can be called any number of times.
// Without a synthesizer the names and the device list stay empty and the popup shows just
// "(none)".
void GlobalSoftwareSetupLayer::FillPopup(QJDropdownList* popup, bool input) {
    if (!popup)
        return;
    popup->ClearItems();
    W35807::IRemoteSynth* synth = GetSynth();
    MidiDeviceDesc outPort, inPort;
    std::string openName, storedName;
    std::vector<std::string> devices;
    if (synth) {
        // The output descriptor is the first argument and the input descriptor the second;
        // swapping them would show each port in the other popup.
        synth->GetPortInfo(&outPort, &inPort, nullptr, nullptr, nullptr);
        openName = input ? inPort.name : outPort.name;
        const int n = input ? GetMidiInDeviceCount(synth) : GetMidiOutDeviceCount(synth);
        for (int i = 0; i < n; ++i)
            devices.push_back(input ? GetMidiInDeviceName(synth, i)
                                    : GetMidiOutDeviceName(synth, i));
        // The stored name matters only while no port is open, as MakePortItems does not look at it
        // otherwise.
        if (openName.empty()) {
            if (W35807::ISection* setup = synth->GetSetupSection())
                storedName = setup->GetValueText(input ? kMidiInNameId : kMidiOutNameId);
            // The stored text may carry its terminator.
            storedName = storedName.c_str();
        }
    }
    const PortItems fill = MakePortItems(openName, storedName, devices);
    for (const std::string& item : fill.items)
        popup->AddItem(item.c_str(), false);
    // Values are zero-based entry indexes, so three entries give the range 0 to 2. The range is
    // set before the value, so that the selection falls within the new list and not the previous
    // one.
    popup->SetMin(0);
    popup->SetMax(static_cast<int>(fill.items.size()) - 1);
    popup->SetValue(fill.selected, true);
}

// Adds to the end of the caller's list and leaves what is already there alone.
void GlobalSoftwareSetupLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    for (const MenuLabel& m : kMenu) {
        PageMenuItem item;
        item.commandId = m.id;
        item.label = m.label;
        items.push_back(item);
    }
}

void GlobalSoftwareSetupLayer::OnControlValueChanged(CHfcControl* control, int value) {
    // A null control yields id 0, which matches neither popup and so skips the cast below.
    const int id = control ? control->GetId() : 0;
    if (id == kMidiInPopupId || id == kMidiOutPopupId) {
        auto* popup = static_cast<QJDropdownList*>(control);
        // The value is the index of the chosen entry and is turned into its text, because the
        // setup section stores port names and not positions, which shift as devices come and go.
        std::string text;
        // The placeholder entries stand for no port: choosing one keeps the
        // stored name.
        if (popup->GetItemText(text, value) && !text.empty() &&
            text.find(kNoPort) == std::string::npos &&
            text.find(kNotConnected) == std::string::npos) {
            W35807::IRemoteSynth* synth = GetSynth();
            if (W35807::ISection* setup = synth ? synth->GetSetupSection() : nullptr)
                setup->SetValueText(id == kMidiInPopupId ? kMidiInNameId : kMidiOutNameId,
                                    text.c_str());
        }
    }
    // Runs for the popups as well as for the bound check boxes, which rely on it to set their
    // parameter.
    GlobalPageLayerBase::OnControlValueChanged(control, value);
}

bool GlobalSoftwareSetupLayer::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    return GlobalPageLayerBase::OnControlClicked(control, x, y, modifiers);
}

void GlobalSoftwareSetupLayer::OnConnectionChanged(W35807::IRemoteSynth*, bool, bool) {
    // Handled here, not queued: a hidden page works no queue off. The idle
    // step may be painting the popups on another thread.
    CHfcUiLock ui;
    // Both popups are refilled whatever the notice says, since FillPopup asks the synthesizer for
    // the port state itself. The guard above covers the two fills together.
    FillMIDIInPopup();
    FillMIDIOutPopup();
}
