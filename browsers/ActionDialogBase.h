// The frame of the action dialogs: the small modal pages that collect the
// arguments of one operation on the instrument (copy, swap, initialize,
// rotate, rename, reset, write), run it as one synthesizer command on OK,
// report a failure in a message box and close.
//
// A dialog derives from ActionDialogBase and supplies:
//   - CreateControls: its own controls, in creation order, made with the
//     Add* helpers (each is added to the layer, listened to and shown);
//   - InitialUpdate: its enable states, number ranges and texts after OK and
//     Cancel exist;
//   - Execute: the OK action. The usual shape is
//         DetachForExecute();                    // OK, Cancel (and a box) go dead
//         read values with ReadValue(id) ...
//         RunCommand(command, protect, texts);   // protect test, command, texts
//         EndModal();                            // always
//   - OnControlValueChanged / OnControlTextCommitted for its own controls.
//
// Control ids: OK is 1010 and Cancel 1011 in every dialog. OK runs Execute,
// Cancel ends the dialog; neither press is consumed (the switch finishes its
// own press handling while it still has its listener).
//
// Threads: Open runs on the opener's thread, presses and typed text on the
// window thread; all of it under the UI lock. The command runs synchronously
// inside Execute and may pump messages (progress dialog); the detached
// switches cannot start it twice.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "midi/RemoteResult.h"
#include "pageframework/CTabPageLayer.h"

class CHfcCtrlCharEditText;
class CHfcCtrlSwitch;
class QJControlCreater;
class QJDropdownList;
class QJStaticText;

class ActionDialogBase : public CTabPageLayer {
public:
    enum ControlId : int { kOkId = 1010, kCancelId = 1011 };
    static constexpr std::uint32_t kLabelColour = 0xFF6178C2;
    static constexpr const char* kLabelFont = "FontGeneva10";
    // Dropdown styles: a switch-like list and a plain list, both blue.
    static constexpr int kDropdownSwitch = 11;
    static constexpr int kDropdownList = 10;

    // Write-protect flags (global parameters); ProtectByMode picks one of
    // them from the editor mode at the time of the test.
    static constexpr std::uint32_t kProtectProgram = 0x80000205u;
    static constexpr std::uint32_t kProtectCombi = 0x80000206u;
    static constexpr std::uint32_t kProtectDrumKit = 0x80000207u;
    static constexpr std::uint32_t kProtectArpPattern = 0x80000208u;
    static constexpr std::uint32_t kProtectSong = 0x80000209u;
    static constexpr std::uint32_t kProtectNone = 0;
    static constexpr std::uint32_t kProtectByMode = 1;

    // Stores the synthesizer and the title (the page name); creates no control.
    ActionDialogBase(W35807::IRemoteSynth* synth, const char* title);
    ~ActionDialogBase() override;

    // Open: the dialog's controls, OK and Cancel, then InitialUpdate. The
    // dialog registers as no sink: it reads the synthesizer only while it
    // builds or updates its controls.
    bool OnCreate() override;
    // Close: the controls are deleted with the layer's control list.
    bool OnDestroy() override;
    // 1010 runs Execute, 1011 ends the dialog; always false (not consumed).
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;

    // The OK action; ends with EndModal whatever happened.
    virtual void Execute() = 0;

    CHfcCtrlSwitch* GetOkSwitch() const { return m_ok; }
    CHfcCtrlSwitch* GetCancelSwitch() const { return m_cancel; }

    // ---- shared rules ----------------------------------------------------------------
    // A typed number: read as decimal the way strtol does (leading blanks and
    // a sign allowed, reading stops at the first non-digit, no digits give 0),
    // then bounded to 0..limit.
    static int ParseTypedNumber(const char* text, int limit);
    // A check box's report: a press (bit 31 set) toggles the box (low bits 0
    // -> 1, else 0) with redraw and answers true; a release is ignored (false).
    static bool ToggleCheckBox(CHfcControl* box, int reported);
    // The protect flag of an editor mode: combination 0x80000206, program
    // 0x80000205, sequencer 0x80000209; 0 for any other mode (protected).
    static std::uint32_t ProtectFlagOfMode(int mode);

protected:
    // The dialog's own controls in creation order.
    virtual void CreateControls(QJControlCreater& creater) = 0;
    // Enable states, ranges and texts, after OK and Cancel exist.
    virtual void InitialUpdate() {}

    // OK (1010): value 1, disabled; Cancel (1011): value 0. Open enables both.
    void CreateOKSwitch(QJControlCreater& creater);
    void CreateCancelSwitch(QJControlCreater& creater);

    // Control builders: created, added without redraw, listened to (not the
    // labels), shown without redraw. Null when the control cannot be made.
    QJStaticText* AddLabel(QJControlCreater& creater, int x, int y, const char* text,
                           int width = 100, std::uint32_t colour = kLabelColour,
                           const char* font = kLabelFont);
    QJDropdownList* AddDropdown(QJControlCreater& creater, int x, int y, int style, int id);
    // The same with its items (range 0..count - 1) and value 0.
    QJDropdownList* AddDropdown(QJControlCreater& creater, int x, int y, int style, int id,
                                std::initializer_list<const char*> items);
    // A number field 164 x 16, at most 28 characters (or the capacity
    // given, for texts with a longer number), left-aligned, lower limit 0.
    CHfcCtrlCharEditText* AddNumberField(QJControlCreater& creater, int x, int y, int id,
                                         int capacity = 28);
    // A check box (range 0..1) with its caption as a label to its right.
    CHfcCtrlSwitch* AddCheckBox(QJControlCreater& creater, int x, int y, int id,
                                const char* caption = nullptr, int captionWidth = 100);

    // Execute step 1: OK, Cancel and (when given) the box that Execute reads
    // are disabled with redraw and lose their listener.
    void DetachForExecute(CHfcControl* box = nullptr);
    // The same with every check box Execute reads.
    void DetachForExecute(std::initializer_list<CHfcControl*> boxes);
    // The value of a control by id (sub id 0); 0 when there is none.
    int ReadValue(int id);

    // Execute steps 3 to 5. protectFlag: kProtectNone (no test), a flag id,
    // or kProtectByMode. Protected: the protect text, nothing sent, answer
    // Protected. Otherwise the command runs (result may be null); false
    // shows the failure text (when not null) and answers Failed.
    enum class Outcome { Protected, Failed, Succeeded };
    Outcome RunCommand(int command, int p1, int p2, int p3, int p4, std::uint32_t protectFlag,
                       const char* protectText, const char* failureText,
                       RemoteResult* result = nullptr);
    // Whether a protect flag (or, for kProtectByMode, the mode's flag) is set.
    bool IsProtected(std::uint32_t protectFlag);

    // A message box owned by the dialog's window with the editor title as
    // caption: kind 0 (OK) and icon 4 (stop) unless given; the answer of
    // the box (1 OK / Yes, 2 Cancel / No).
    int ShowMessage(const std::string& text, int kind = 0, int icon = 4);

private:
    CHfcCtrlSwitch* m_ok = nullptr;
    CHfcCtrlSwitch* m_cancel = nullptr;
};
