// The root layer of the editor window: the main screen that is always there,
// under the mode tabs with their pages and under every browser. It builds the
// screen's fixed controls when it opens, registers with the remote
// synthesizer and the sections whose changes the screen shows, queues the
// pages' requests for browsers and dialogs and opens them on its idle step,
// one per step, closes finished modal layers, keeps the list of pages that
// receive MIDI, and sends all-sound-off. It builds the five mode tabs with
// their pages and follows the instrument's mode, keeps the status displays
// up to date, and handles the screen's controls (MainTabs.cpp,
// StatusDisplays.cpp, MainScreenHandlers.cpp).
//
// Still to come, each with its own operation already declared here (they do
// nothing yet): the big browser's view refresh on the idle step. Browser
// hosting and the about box are in BrowserOpeners.cpp and AboutLayer.cpp,
// the page menu and the file dialogs in PageMenu.cpp and FileDialogsRoot.cpp.
//
// Threads: the host's UI thread runs window input and posts requests; the
// editor's idle thread runs Idle, painting and the notifications; both hold
// the UI entry guard (CHfcUiLock). The request lock guards only the request
// queue: no other lock is taken while it is held, and a request runs after
// it is released. The layer's own UI lock orders mode and tab changes. The
// tempo LED timer has a thread of its own, joined when the layer closes.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/CHfcCriticalSection.h"
#include "editor/BackgroundLayerRequest.h"
#include "editor/BrowserPageSpec.h"
#include "editor/CParamListener.h"
#include "editor/QJFileDialogs.h"
#include "editor/SelectionPacer.h"
#include "hfc/CHfcFileDialogListener.h"
#include "hfc/HfcKeyboardTables.h"
#include "midi/IRemoteMIDI.h"
#include "midi/RemoteResult.h"
#include "model/SoundRef.h"
#include "pageframework/IMIDIReceiver.h"
#include "pageframework/IRootScreen.h"
#include "pageframework/QJSynthLayer.h"

class AudioEffectX;
class BlueBrowserData;
class CHfcBmp;
class CHfcCtrlCharEditText;
class CHfcCtrlKeyboard;
class CHfcCtrlNonLinearKnob;
class CHfcCtrlRotaryEncoder;
class CHfcCtrlSwitch;
class CHfcCtrlWheel;
class CHfcWindow;
class CTabControl;
class CTabPageLayer;
class ModalLayer;
class TempoLedTimer;

namespace W35807 {
class IRemoteSynth;
class ISection;
} // namespace W35807

// The main screen's background ("Background_Base") from the image cache;
// null without the cache or the image. The screen takes its size from it.
CHfcBmp* GetBackgroundBaseImage();
// The tempo field's text of a tempo in hundredths: "120.00", "040.50";
// "---.--" below 40.00 (no tempo).
std::string FormatTempoText(int tempo);
// A typed tempo in hundredths: "120.5" 12050, "120.05" 12005, "95" 9500; a
// text without digits 0.
int ParseTempoText(const char* text);

class BackgroundLayer : public QJSynthLayer,
                        public IMIDIReceiver,
                        public CParamListener,
                        public CHfcFileDialogListener,
                        public IRootScreen {
public:
    static constexpr const char* kBackgroundImage = "Background_Base";
    static constexpr int kModeSwitchCount = 5;
    static constexpr int kCategoryCount = 12;
    // Presses below this row (the keyboard) never end a browser preview.
    static constexpr int kKeyboardTop = 528;
    static constexpr int kCategoryNamePressMs = 100;

    // plugin may be null (nothing reaches a host then); synth may be null.
    BackgroundLayer(AudioEffectX* plugin, W35807::IRemoteSynth* synth);
    // Closes the layer when it is still open, then frees the queue and lists.
    ~BackgroundLayer() override;
    BackgroundLayer(const BackgroundLayer&) = delete;
    BackgroundLayer& operator=(const BackgroundLayer&) = delete;

    // Creates the layer at (0, 0) in the size of "Background_Base" in the
    // window; creation runs the layer's open, which builds the screen.
    bool CreateLayer(CHfcWindow* window);

    // Appends a request under the request lock; never waits longer than the
    // lock. Any thread.
    void PostRequest(int code, int first, int second, int third);
    void PostRedBrowserRequest(int browserType, int sectionKind, int paramId) override;
    void PostParamBrowserRequest(int browserType, int sectionKind, int paramId) override;
    void PostWriteBrowserRequest();
    void PostBigBrowserRequest(int category);
    std::size_t PendingRequests() const;

    // Appends the page when it receives MIDI, then the receivers among the
    // pages of its own lower tab control, in page order; never one twice.
    void RegisterMIDIReceivers(CHfcWindowLayer* page);
    const std::vector<IMIDIReceiver*>& GetMIDIReceivers() const { return m_receivers; }

    // Control changes 120 and 123 on all sixteen channels straight to the
    // instrument, then a note-off for every note on channel 1 through the
    // plug-in's editor-to-instrument queue (only when the plug-in offers it).
    void AllSoundOff();

    // Shows the timbre-group switch only while the SEQ mode is selected and
    // the SEQ tab's page edits tracks; enables it only when that page keeps
    // timbre groups. Otherwise hidden and disabled.
    void UpdateTimbreGroupSwitch();
    // Sets the switch to maximum - group and tells the timbre-group pages.
    void SetTimbreGroup(int group);

    // The plug-in's product string; empty when it has none.
    std::string GetProductName();
    // The library's file version, commas turned into dots and cut before a
    // third dot ("1.1.0.0" gives "1.1.0").
    static std::string GetVersionText();
    static std::string TrimVersionText(std::string text);
    // Frees the dialog owners that closed screens handed to their
    // synthesizers. Only once no synthesizer is left to read them (the
    // library is being unloaded with no instance open).
    static void ReleaseRetiredDialogOwners();

    // ---- the layer ------------------------------------------------------------------------
    bool OnCreate() override;
    bool OnDestroy() override;
    void Idle(int elapsedMs) override;
    void Paint() override;
    bool DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) override;

    // ---- IMIDIReceiver, CParamListener ----------------------------------------------------
    // Note-ons with a velocity go to every registered receiver in order.
    void OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    void OnParamChanged(int, float) override {}

    // ---- the screen's controls ------------------------------------------------------------
    // The category name button shows pressed for a while; the timbre-group
    // switch sets the other group. Everything else is handled with the
    // screen's handlers.
    void OnControlValueChanged(CHfcControl* control, int value) override;

    // ---- IRootScreen ----------------------------------------------------------------------
    void SelectModePage(int synthMode, int pageIndex, int lowerTabIndex) override;

    // ---- the layer's own operations, in their order ---------------------------------------
    // Browser hosting: each opener builds its page in a tab control over a
    // modal layer that dims the screen; at most one browser is open at a
    // time, and a request while one is open opens nothing. A request no page
    // answers (an unknown type, a class not built yet) opens nothing.
    virtual void OpenRedBrowser(int browserType, int sectionKind, int paramId);
    virtual void OpenParamBrowser(int browserType, int sectionKind, int paramId);
    virtual void OpenWriteBrowser();
    // kind 0 drum kit, 1 arpeggio pattern; the title follows the Global
    // tab's current page.
    virtual void OpenRenameBrowser(int kind);
    virtual void OpenCopyOscillatorBrowser();
    virtual void OpenCopyLFOBrowser();
    virtual void OpenCopyEGBrowser();
    virtual void OpenCopyIFXBrowser();
    virtual void OpenSwapIFXBrowser();
    virtual void OpenCopyMFXBrowser();
    virtual void OpenCopyArpeggiatorBrowser();
    virtual void OpenCopyDrumTrackBrowser();
    virtual void OpenCopyArpPatternBrowser();
    virtual void OpenCopyDrumKitBrowser();
    virtual void OpenCopyScaleBrowser();
    virtual void OpenResetCCAssignBrowser();
    virtual void OpenCopyFromSongBrowser();
    virtual void OpenCopyFromCombiBrowser();
    virtual void OpenCopyFromProgramBrowser();
    virtual void OpenInitializeStepsBrowser();
    virtual void OpenCopyStepBrowser();
    virtual void OpenRotateStepsBrowser();
    virtual void OpenCopyKeySetupBrowser();
    virtual void OpenSwapKeySetupBrowser();
    virtual void OpenCopyStepSeqBrowser();
    // Destroys the open browser's pages (through their Close), its tab
    // control and modal layer; nothing when none is open.
    virtual void CloseBrowser();
    // The about box over everything, one at a time.
    virtual void OpenAboutBox();
    // 0 Combination, 1 SEQ, 2 Program, 3 Global, 4 Favorite: the first mode
    // switch that is on; -1 when none is.
    virtual int GetSelectedModeSwitch();
    // A click on mode switch index: asks the instrument for that mode (a
    // second click on Global or Favorite returns to the play mode); the
    // mode notification that follows brings the screen in line.
    virtual void SelectMode(int index);
    // The page menu of the current mode page: its items, then "All Sound
    // Off"; the chosen command runs at once (a dialog, a request, a file
    // dialog, or a question and a command on the instrument). UI thread.
    virtual void ShowPageMenu();
    virtual void UpdateStatusDisplays();
    virtual void UpdateSoundDisplay();
    virtual void UpdateTempoDisplay();
    // While the sequencer runs the status field says so; the other updates
    // restore the fields when it stops.
    virtual void ShowSequencerRunning();
    virtual void UpdateRealtimeSwitches();
    virtual void UpdateConnectionIndicator();
    virtual void UpdateCategorySwitches();
    // Brings the tabs, switches and displays in line with the instrument's
    // mode, under the UI lock.
    virtual void SyncToSynthMode();
    // The builders of the fixed controls, in the order of the child list
    // (which is the order of drawing and hit testing). Each answers true when
    // its controls exist; a missing skin or font leaves its part empty.
    virtual bool RefreshScreenParts();
    virtual bool CreateBankCategoryArea();
    virtual bool CreateCategorySwitches();
    virtual bool CreateModeSwitches();
    virtual bool CreateBuilderHook1() { return true; }
    virtual bool CreateBuilderHook2() { return true; }
    virtual bool CreateRealtimeSwitches();
    virtual bool CreateTempoControls();
    virtual bool CreateLogo();
    virtual bool CreateKeyboard();
    virtual bool CreateWheel();
    virtual bool CreateCategoryKnob();
    virtual bool CreateBrowserButton();
    virtual void OpenBigBrowser(int category);
    virtual bool CreatePageMenuButton();
    // The mode tabs: none yet. The timbre-group switch is built with them, as
    // it sits under the SEQ mode switch.
    virtual bool CreateMainTabs();
    virtual bool CreateProgramTab();
    virtual bool CreateCombinationTab();
    virtual bool CreateSequencerTab();
    virtual bool CreateGlobalTab();
    virtual bool CreateFavoriteTab();

    // ---- sound selection and the screen's handlers ----------------------------------------
    // Each answers the number selected (the current one when nothing was).
    virtual int SelectNextSound();
    virtual int SelectPreviousSound();
    virtual int SelectNextSoundInCategory();
    virtual int SelectPreviousSoundInCategory();
    virtual void ShowCategoryMenu(CHfcControl* control);
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;
    bool OnControlDoubleClicked(CHfcControl* control, int x, int y, int modifiers) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    bool OnControlKeyDown(CHfcControl* control, int key, int zero, int modifiers) override;
    // Reports automation parameter id (0xA0000000 to 0xA0000007) to the host.
    void ReportAutomationToHost(std::uint32_t id);
    // Keeps selections sent to the instrument apart; the big browser paces
    // its selections with it too.
    SelectionPacer& GetSelectionPacer() { return m_pacer; }
    // The category the big browser filters on when it opens.
    int GetBigBrowserCategoryFilter() const { return m_bigBrowserCategoryFilter; }

    // ---- notifications --------------------------------------------------------------------
    void HandleConnectionChanged(W35807::IRemoteSynth* synth, bool connected,
                                 bool attempted) override;
    void HandleModeChanged(W35807::IRemoteSynth* synth, std::int32_t mode) override;
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* bankIndex) override;
    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void HandleSequencerRunning(W35807::IRemoteSynth* synth, bool running) override;
    void HandleRealtimeControlChanged(W35807::IRemoteSynth* synth, std::int32_t packed) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamInfoChanged(W35807::ISection* section, std::int32_t id) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // ---- what the screen keeps ------------------------------------------------------------
    CHfcCtrlSwitch* GetModeSwitch(int index) const;
    CHfcCtrlSwitch* GetCategorySwitch(int index) const;
    CHfcCtrlSwitch* GetRealtimeSwitch(int index) const { return index == 0 ? m_rtA : m_rtB; }
    CHfcCtrlSwitch* GetTempoLed() const { return m_tempoLed; }
    CHfcCtrlNonLinearKnob* GetTempoKnob() const { return m_tempoKnob; }
    CHfcCtrlWheel* GetWheel(int tag) const { return tag == 0 ? m_pitchWheel : m_modWheel; }
    CHfcCtrlKeyboard* GetKeyboard() const { return m_keyboard; }
    CHfcCtrlSwitch* GetTimbreGroupSwitch() const { return m_timbreGroupSwitch; }
    TempoLedTimer* GetTempoLedTimer() const { return m_tempoLedTimer; }
    ModalLayer* GetModalLayer() const { return m_modal; }
    CTabControl* GetBrowserTab() const { return m_browserTab; }
    BlueBrowserData* GetBlueBrowserData() const { return m_blueData; }
    QJLayerBase* GetAboutLayer() const { return m_about; }
    bool IsBigBrowserOpen() const { return m_bigBrowserOpen; }
    bool IsModeSyncPending() const { return m_modeSync; }
    int GetPendingPage() const { return m_pendingPage; }
    int GetPreviousPlayMode() const { return m_previousPlayMode; }
    int GetCurrentModeSwitchIndex() const { return m_currentModeSwitch; }
    // The mode the screen last followed (-1 before the first).
    int GetSyncedMode() const { return m_syncedMode; }
    CTabControl* GetModeTab(int index) const;
    // The sections the layer's sink was added to when it opened.
    const std::vector<W35807::ISection*>& GetWatchedSections() const { return m_watched; }

    // Makes a text field of the screen from a font: a height of 0 is one row
    // of the font's glyphs. Null when the font is not registered; a field
    // whose setup is refused is returned without content. Not added.
    static CHfcCtrlCharEditText* CreateLcdField(int x, int y, int width, int height, int columns,
                                                const char* fontName, const char* backgroundName,
                                                int id, std::uint32_t textColour);

    // The question and command of a menu entry: pre-checks, the question
    // (label + "?"), the command, and an error box naming the failure.
    // Answers 1 when the command ran and succeeded, else 0.
    int ExecuteMenuCommand(int commandId, std::string label);
    // ---- the file dialogs -----------------------------------------------------------------
    // The types of Load and Save: all data, then in global mode the drum kit
    // or arpeggio pattern types of the data kind, then the editor mode's.
    void BuildDataFileTypes(W35807::IRemoteSynth* synth, int dataKind);
    // Import: the PCG files to import; Export: the instrument's PCG file.
    void BuildPcgFileTypes(bool importing);
    // The start-up file: all data or the instrument's PCG file.
    void BuildAutoLoadFileTypes();
    const std::vector<FileTypeEntry>& GetFileTypes() const { return m_fileTypes; }
    // Folders stay; a file stays when its extension is the chosen type's
    // (ignoring case) and its content is readable.
    bool FilterFile(CHfcFileDialog* dialog, const char* path, bool isFolder,
                    std::uint64_t userData) override;
    // A save dialog's name takes the chosen type's extension.
    void OnFileTypeChanged(CHfcFileDialog* dialog, int filterIndex,
                           std::uint64_t userData) override;
    // Saves, remembers the start-up file or loads, by the dialog's class.
    void OnFileChosen(CHfcFileDialog* dialog, int result, std::uint64_t userData) override;

    // The data kind of the file dialogs: 0 on the Global tab's Drum Kit page,
    // 1 on its Arpeggio Pattern page, else -1.
    int GetFileDataKind();

protected:
    // The page whose items the page menu shows: the current page of the
    // selected mode's tab when it is an edit page; null otherwise.
    virtual class EditTabPageLayerBase* GetPageMenuPage();
    // Runs one command on the instrument (synchronously, on this thread).
    virtual bool RunRemoteCommand(int command, int p1, int p2, int p3, int p4,
                                  RemoteResult* result);
    // Runs a file dialog of the page menu; false when it could not run.
    virtual bool RunFileDialog(int commandId);
    // Builds the page a browser request names; null when the editor has no
    // such class yet. The caller owns the page.
    virtual CTabPageLayer* MakeBrowserPage(const BrowserPageSpec& spec);
    // The Global tab's current page index; -1 without the tab.
    virtual int GetGlobalTabPage();
    // The page specs of the parameter-carrying openers, from the state now.
    BrowserPageSpec RedBrowserSpec(int browserType, int sectionKind, int paramId);
    BrowserPageSpec ParamBrowserSpec(int browserType, int sectionKind, int paramId);
    BrowserPageSpec WriteBrowserSpec();
    BrowserPageSpec RenameBrowserSpec(int kind);
    // The opening sequence shared by every opener; false when nothing opened.
    bool OpenHostedBrowser(const BrowserHosting& hosting, const BrowserPageSpec& spec);

    // The openers hand the layers they open to the root screen here; it owns
    // them until the idle step (or closing) removes them.
    void AdoptModalLayer(ModalLayer* modal, bool bigBrowser);
    // The about layer is a layer with a close flag (an IModalHost).
    void AdoptAboutLayer(QJLayerBase* about);
    // The skin image of a control the screen builds itself; null when it is
    // missing, which leaves that control out.
    virtual CHfcBmp* FindSkin(const char* name);
    // Whether the page keeps timbre groups.
    virtual bool PageHasTimbreGroups(CHfcWindowLayer* page);
    // The SEQ mode tab control; null when it was not built.
    virtual CTabControl* GetSequencerTab();

private:
    // Adds, shows and (when listen) gives the control the layer's listener;
    // a control whose setup failed is deleted instead. False then.
    bool AddScreenControl(CHfcControl* control, bool setUp, bool listen, bool dirty);
    void RunRequest(const BackgroundLayerRequest& request);
    void WatchSection(W35807::ISection* section);
    void RemoveLayerFromWindow(QJLayerBase* layer);
    // The mode tabs' own parts.
    bool BuildModeTab(int switchIndex);
    // Makes the screen's window the owner of the synthesizer's dialogs and
    // message boxes; DestroyMainTabs takes it back.
    void SetDialogOwner();
    void DestroyMainTabs();
    void RefreshPendingTabSwitches();
    bool HandleTabStrip(CHfcControl* control, int value);
    // The screen's handlers of values under the UI lock; false for a control
    // they leave to the layer.
    bool HandleScreenValue(CHfcControl* control, int value);
    int CurrentChannel();
    bool SelectSoundRef(const SoundRef& ref);
    void ApplyTempoLed();

    AudioEffectX* m_plugin;

    std::deque<BackgroundLayerRequest> m_requests;
    mutable CHfcCriticalSection m_requestLock;

    ModalLayer* m_modal = nullptr;
    CTabControl* m_browserTab = nullptr;
    // Made with the browser button; registered with the synthesizer until the
    // screen closes.
    BlueBrowserData* m_blueData = nullptr;
    bool m_blueDataRegistered = false;
    QJLayerBase* m_about = nullptr;
    bool m_modeSync = false;
    bool m_viewRefresh = false;
    bool m_bigBrowserOpen = false;
    // Milliseconds on the sum of the idle steps' elapsed times.
    std::int64_t m_idleClockMs = 0;
    std::int64_t m_categoryNamePressMs = -1;
    int m_pendingPage = -1;
    int m_pendingPageTab = -1; // the tab of the mode the pending page's jump asked for
    int m_syncedMode = -1;     // the mode the screen last showed

    CHfcCtrlKeyboard* m_keyboard = nullptr;
    // The keyboard's geometry tables, the screen's own copy: the keyboard
    // reads them while it paints, so they live exactly as long as it does
    // (a process-wide table is gone at exit while a host's editor may still
    // paint).
    HfcKeyboardTables m_keyboardTables;
    std::vector<IMIDIReceiver*> m_receivers;
    CHfcCtrlWheel* m_pitchWheel = nullptr;
    CHfcCtrlWheel* m_modWheel = nullptr;

    CHfcCriticalSection m_uiLock;

    CTabControl* m_modeTabs[kModeSwitchCount] = {};
    CHfcCtrlSwitch* m_modeSwitches[kModeSwitchCount] = {};
    CHfcCtrlSwitch* m_categorySwitches[kCategoryCount] = {};
    CHfcCtrlSwitch* m_rtA = nullptr;
    CHfcCtrlSwitch* m_rtB = nullptr;
    CHfcCtrlSwitch* m_tempoLed = nullptr;
    CHfcCtrlNonLinearKnob* m_tempoKnob = nullptr;
    CHfcCtrlSwitch* m_timbreGroupSwitch = nullptr;
    std::vector<CHfcWindowLayer*> m_timbreGroupPages; // never filled
    TempoLedTimer* m_tempoLedTimer = nullptr;

    int m_previousPlayMode = -1;
    int m_currentModeSwitch = -1;

    std::vector<W35807::ISection*> m_watched;
    bool m_open = false;
    // The types of the last file dialog; its listener reads them later.
    std::vector<FileTypeEntry> m_fileTypes;

    SelectionPacer m_pacer;
    std::unique_ptr<W35807::IProgressOwner> m_dialogOwner;
    int m_bigBrowserCategoryFilter = 0;
    bool m_sequencerRunning = false;
};
