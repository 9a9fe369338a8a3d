// The frame every list browser is made of: a modal page that lists the
// possible values of one bound parameter, writes each selected entry into
// that parameter at once (so the instrument plays it) and, on Cancel, asks
// the synthesizer to bring back what it saved when the browse began.
//
// It owns the layout (list id 2, scroll bar id 3, OK id 0, Cancel id 1), the
// preview protocol, the wheel and Escape, the scroll range and the refill that
// keeps the selection. The two browser families (the red list browsers and the
// parameter value browsers) derive from it with their own skins and their own
// Cancel and idle rules; a leaf adds only its entries and its filter row.
//
// Threads: control events arrive on the window thread and Idle on the
// editor's idle thread, both under the UI lock; the browse state lives in the
// synthesizer and is asked for whenever it is needed.
#pragma once

#include <string>

#include "pageframework/CTabPageLayer.h"

class CHfcCtrlSwitch;
struct CHfcListItem;
class CZOVCtrlList;
class CZOVCtrlScrollBar;

// The controls' looks of one browser family.
struct ListBrowserSkin {
    int listStyle;      // QJControlCreater::CreateList style
    int scrollBarStyle; // QJControlCreater::CreateScrollBar style
    const char* okImage;
    const char* cancelImage;
};

class ListBrowserFrame : public CTabPageLayer {
public:
    enum ControlId : int { kOkId = 0, kCancelId = 1, kListId = 2, kScrollBarId = 3, kFilterId = 4 };
    static constexpr int kRowHeight = 14;
    static constexpr int kFilterRowCount = 23;
    static constexpr int kPlainRowCount = 25;
    static constexpr int kWheelLines = 3;

    // Reads the parameter's current value as the entry selected at opening;
    // creates no control.
    ListBrowserFrame(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title,
                     bool filter1, bool filter2, const ListBrowserSkin& skin);
    ~ListBrowserFrame() override;

    // The leaf's entries: empties the list, adds one item per entry (its id
    // is the value written when it is chosen) and ends with ResetScrollRange.
    virtual void FillList() = 0;
    // What the synthesizer saves at the first selection.
    virtual int GetBrowseType() { return 2; }
    virtual void OnItemSelected(CHfcListItem* item);
    // Ends the browse keeping the entry and closes; does nothing (the browser
    // stays open) while no entry is selected.
    virtual void OnOK();
    virtual void OnCancel() = 0;
    // Writes the chosen value into the browsed parameter (sent at once).
    virtual void SelectItem(int itemId);

    // Open: the filter row is the leaf's; then list, scroll bar, the entries,
    // the initial selection, OK and Cancel, and the keyboard.
    bool OnCreate() override;
    // Close: a browser closed without OK or Cancel (a click outside it)
    // cancels first, so the preview is undone.
    bool OnDestroy() override;
    // Shows the browser and takes the keyboard from the page underneath.
    void Activate() override;

    // A click inside a browser never ends its own preview.
    bool DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    // Three lines per notch wherever the pointer is over the browser.
    bool DispatchMouseWheel(CHfcMouse* m, int x, int y, int zero, int delta, int mod) override;

    void OnControlValueChanged(CHfcControl* control, int value) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;
    bool OnControlListEvent(CHfcControl* list, int code, int value, void* item) override;
    bool OnControlKeyDown(CHfcControl* control, int key, int zero, int modifiers) override;
    // Escape reaching the page's own key listener.
    bool OnChar(CHfcKey* key, int character, int data) override;

    // The text of a numbered entry: the first ":" becomes two blanks.
    static std::string ColonAsBlanks(const std::string& text);

    int GetParamId() const { return m_paramId; }
    int GetInitialValue() const { return m_initialValue; }
    int GetRowCount() const { return m_rowCount; }
    bool HasFilterRow() const { return m_filter1 || m_filter2; }
    bool IsOkRequested() const { return m_okRequested; }
    bool IsCancelRequested() const { return m_cancelRequested; }
    CZOVCtrlList* GetList() const { return m_list; }
    CZOVCtrlScrollBar* GetScrollBar() const { return m_scrollBar; }
    CHfcCtrlSwitch* GetOkSwitch() const { return m_ok; }
    CHfcCtrlSwitch* GetCancelSwitch() const { return m_cancel; }

protected:
    // The scroll bar's range for the entries now listed, back at the top.
    void ResetScrollRange();
    // Rebuilds the list and selects the entry that was selected before, when
    // it is still listed; the preview is not touched.
    void RefillKeepingSelection();
    // Adds one entry; null when the list takes no more.
    CHfcListItem* AddEntry(const std::string& text, int id, bool enabled = true);
    // The value's text from the parameter's converter; empty when none.
    std::string ValueText(const ParamInfo& info, int value);
    // Empties the list and adds every value from the parameter's minimum to
    // its maximum with its value text (the first ":" shown as two blanks when
    // asked); an unknown parameter leaves the list empty, its range as it was.
    void FillWithValueTexts(bool colonAsBlanks);

    bool IsFilterFlag1() const { return m_filter1; }
    bool IsFilterFlag2() const { return m_filter2; }
    // The list is rebuilt at the next idle step, never inside a control's
    // own event handler; each family decides whether its idle step does it.
    void RequestRefill() { m_refillRequested = true; }
    bool TakeRefillRequest() {
        const bool requested = m_refillRequested;
        m_refillRequested = false;
        return requested;
    }

private:
    void SelectInitialEntry();
    void FollowFirstLine();
    void TakeKeyboard();
    bool IsEscape(int key) const { return key == 27; }

    ListBrowserSkin m_skin;
    int m_paramId;
    int m_initialValue;
    bool m_filter1;
    bool m_filter2;
    int m_rowCount = kFilterRowCount;
    int m_columnCount = 1;
    CZOVCtrlList* m_list = nullptr;
    CZOVCtrlScrollBar* m_scrollBar = nullptr;
    CHfcCtrlSwitch* m_ok = nullptr;
    CHfcCtrlSwitch* m_cancel = nullptr;
    bool m_okRequested = false;
    bool m_cancelRequested = false;
    bool m_refillRequested = false;
};
