/*
 * Runs a page that lists the values of one parameter and writes each selected value to it at once.
 * The first selection starts a browse on the synthesizer, so that Cancel can go back to the
 * earlier state, while OK ends the browse and closes the page. OnCreate builds the list and scroll
 * bar before it fills them and marks the current value. Every way of closing sets a request flag
 * first, and OnDestroy treats a page closed without one as cancelled.
 */
#include "browsers/ListBrowserFrame.h"

#include <algorithm>

#include "base/CHfcUiLock.h"
#include "controls/CZOVCtrlList.h"
#include "controls/CZOVCtrlScrollBar.h"
#include "controls/QJControlCreater.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcListItem.h"
#include "hfc/CHfcWindow.h"
#include "model/IStringConverter.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr int kListX = 12;
constexpr int kListWidth = 200;
constexpr int kScrollBarX = 213;
constexpr int kFilterListY = 51, kFilterListHeight = 322;
constexpr int kPlainListY = 21, kPlainListHeight = 350;
constexpr int kOkX = 140, kCancelX = 49, kSwitchY = 385;
// The initial entry lands this many lines above the bottom of the view.
constexpr int kInitialLead = 15;
// Modes in which the Cancel switch is not offered (sequencer, favorites).
constexpr int kSeqKind = 4, kFavoriteKind = 8;
} // namespace

ListBrowserFrame::ListBrowserFrame(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                                   const char* title, bool filter1, bool filter2,
                                   const ListBrowserSkin& skin)
    : CTabPageLayer(synth, title), m_skin(skin), m_paramId(paramId), m_initialValue(-1),
      m_filter1(filter1), m_filter2(filter2) {
    SetSectionKind(sectionKind);
    // Read once at construction, this is the value whose entry is marked when the page opens;
    // later changes to the parameter don't alter it.
    m_initialValue = GetParamValue(sectionKind, paramId);
}

ListBrowserFrame::~ListBrowserFrame() = default;

// ---- opening ------------------------------------------------------------------------------

bool ListBrowserFrame::OnCreate() {
    // The browser registers with no section: it binds nothing and shows what
    // it read when it last filled its list.
    m_refillRequested = false;
    const bool filterRow = HasFilterRow();
    // The row count and the list height belong together: 322 for 23 rows and 350 for 25 rows both
    // give 14 per line. Changing one without the other would upset the scroll range and the page
    // size.
    m_rowCount = filterRow ? kFilterRowCount : kPlainRowCount;
    const int listY = filterRow ? kFilterListY : kPlainListY;
    const int listHeight = filterRow ? kFilterListHeight : kPlainListHeight;

    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    m_list = creater.CreateList(kListX, listY, kListWidth, listHeight, m_skin.listStyle,
                                m_columnCount, m_rowCount, false, kListId);
    if (m_list) {
        AddControl(m_list, false);
        m_list->SetListener(this);
        m_list->Show(false);
    }
    m_scrollBar = creater.CreateScrollBar(kScrollBarX, listY, listHeight, 1, m_skin.scrollBarStyle,
                                          kScrollBarId);
    if (m_scrollBar) {
        AddControl(m_scrollBar, false);
        m_scrollBar->SetListener(this);
        m_scrollBar->Enable(false);
        m_scrollBar->SetMin(0, false);
        m_scrollBar->Show(false);
        m_scrollBar->SetPageSize(m_rowCount, false);
    }
    // The fill needs the list and the scroll bar to exist, because it also resets the scroll
    // range. The initial entry is marked afterwards, without a call to OnItemSelected, so opening
    // the page starts no browse and writes no value.
    FillList();
    SelectInitialEntry();

    m_ok = creater.CreateSwitch(kOkX, kSwitchY, m_skin.okImage, 2, kOkId, 0);
    if (m_ok) {
        AddControl(m_ok, false);
        m_ok->Show(true);
        m_ok->SetListener(this);
        m_ok->Enable(true);
        m_ok->SetValue(1, true);
    }
    m_cancel = creater.CreateSwitch(kCancelX, kSwitchY, m_skin.cancelImage, 2, kCancelId, 0);
    if (m_cancel) {
        AddControl(m_cancel, false);
        m_cancel->SetListener(this);
        m_cancel->SetValue(1, true);
        // Escape and a click outside still cancel where the switch is hidden.
        if (GetSectionKind() == kSeqKind || GetSectionKind() == kFavoriteKind)
            m_cancel->Hide(true);
        else
            m_cancel->Show(true);
    }
    TakeKeyboard();
    return true;
}

void ListBrowserFrame::Activate() {
    CTabPageLayer::Activate();
    // Taken again on each activation, since another page may have held the keyboard in the
    // meantime.
    TakeKeyboard();
}

void ListBrowserFrame::TakeKeyboard() {
    // No control of the page underneath keeps the key focus; the list takes
    // it when clicked. Until then the keys come to the page's key listener.
    SetKeyFocus(this);
    ReleaseKeyFocus(nullptr);
    CHfcWindow* window = GetWindow();
    // The key object needs a window handle to take the focus, so this step is skipped while the
    // page has no window.
    if (CHfcKey* key = HfcGetKey(); key && window && window->GetHwnd())
        key->SetFocus(this, window->GetHwnd());
}

void ListBrowserFrame::SelectInitialEntry() {
    if (!m_list)
        return;
    const int count = m_list->GetCount();
    for (int i = 0; i < count; ++i) {
        CHfcListItem* item = m_list->GetItem(i);
        if (item->itemData != m_initialValue)
            continue;
        item->SetSelected(true);
        // The entry shows as the eighth (23 rows) or tenth (25 rows) line
        // when the list is long enough.
        m_list->EnsureVisible(std::min(i + kInitialLead, count - 1), 0);
        if (m_scrollBar)
            m_scrollBar->SetValue(m_list->GetFirstLine(), true);
        return;
    }
}

// ---- filling ------------------------------------------------------------------------------

CHfcListItem* ListBrowserFrame::AddEntry(const std::string& text, int id, bool enabled) {
    CHfcListItem* item = m_list ? m_list->AddItem() : nullptr;
    if (!item)
        return nullptr;
    item->SetText(text.c_str());
    // A disabled entry is not given the id, so searches by id should not count on finding it.
    if (enabled)
        item->itemData = id;
    item->SetEnabled(enabled);
    item->SetVisible(true);
    return item;
}

std::string ListBrowserFrame::ValueText(const ParamInfo& info, int value) {
    // Without a converter the entry gets an empty text but still carries its value as id.
    if (!info.converter)
        return std::string();
    // The converter's text holds the long form up to the first NUL.
    return std::string(info.converter->ToString(value).c_str());
}

// Only the first colon is replaced, and by two blanks, so "A:01:x" becomes "A  01:x", one
// character longer.
std::string ListBrowserFrame::ColonAsBlanks(const std::string& text) {
    std::string out = text;
    const std::size_t colon = out.find(':');
    if (colon != std::string::npos)
        out.replace(colon, 1, "  ");
    return out;
}

void ListBrowserFrame::FillWithValueTexts(bool colonAsBlanks) {
    if (!m_list)
        return;
    // The list is emptied before the range is looked up, so a parameter without information shows
    // no entries rather than old ones.
    m_list->RemoveAllItems();
    ParamInfo info{};
    if (!GetParamInfo(info, GetSectionKind(), m_paramId))
        return;
    for (int v = info.minimum; v <= info.maximum; ++v) {
        const std::string text = ValueText(info, v);
        AddEntry(colonAsBlanks ? ColonAsBlanks(text) : text, v);
    }
    ResetScrollRange();
}

// Call this after the entries are added, as the range comes from their count. A single column
// scrolls by lines: 100 entries in 25 rows give a maximum of 75. Several columns scroll by whole
// columns: 100 entries in 25 rows fill 4 columns, so with 3 in view the maximum is 1. A list that
// fits gives 0.
void ListBrowserFrame::ResetScrollRange() {
    if (!m_list)
        return;
    const int count = m_list->GetCount();
    int maximum = m_columnCount == 1 ? count - m_rowCount
                                     : (count + m_rowCount - 1) / m_rowCount - m_columnCount;
    maximum = std::max(maximum, 0);
    if (m_scrollBar) {
        m_scrollBar->SetMax(maximum, true);
        m_scrollBar->SetValue(0, true);
    }
    m_list->ScrollToLine(0);
}

void ListBrowserFrame::RefillKeepingSelection() {
    if (!m_list)
        return;
    CHfcListItem* selected = m_list->GetSelectedItem();
    // The id is remembered rather than the item, because filling the list replaces its items. An
    // id of -1 stands for no selection. If the new filter leaves the entry out, nothing is
    // selected, but the parameter keeps its value.
    const int id = selected ? selected->itemData : -1;
    FillList();
    if (id == -1)
        return;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        CHfcListItem* item = m_list->GetItem(i);
        if (item->itemData != id)
            continue;
        item->SetSelected(true);
        m_list->EnsureVisible(i, 0);
        FollowFirstLine();
        return;
    }
}

// Brings the scroll bar into step after EnsureVisible, which may have moved the list without the
// bar taking part.
void ListBrowserFrame::FollowFirstLine() {
    if (m_scrollBar && m_list)
        m_scrollBar->SetValue(m_list->GetFirstLine(), true);
}

// ---- choosing -----------------------------------------------------------------------------

void ListBrowserFrame::OnItemSelected(CHfcListItem* item) {
    if (item)
        SelectItem(item->itemData);
}

void ListBrowserFrame::SelectItem(int itemId) {
    // The value goes to the parameter on selection and does not wait for OK.
    SetParamValue(GetSectionKind(), m_paramId, itemId);
}

void ListBrowserFrame::OnOK() {
    // With nothing selected there is nothing to accept, so the page stays open.
    if (!m_list || !m_list->GetSelectedItem())
        return;
    if (W35807::IRemoteSynth* synth = GetSynth())
        synth->EndBrowse(true);
    EndModal();
}

bool ListBrowserFrame::OnControlListEvent(CHfcControl* list, int code, int value, void* pointer) {
    if (!list || list->GetId() != kListId || list != m_list)
        return false;
    switch (code) {
    case kHfcListSelectRequest: {
        auto* item = static_cast<CHfcListItem*>(pointer);
        if (!item)
            return false;
        // The list only asks for the change and the mark is set here. A request with value 0
        // removes the mark and goes no further, so deselecting writes nothing to the parameter.
        item->SetSelected(value != 0);
        if (value == 0)
            return false;
        if (m_ok) {
            m_ok->Enable(true);
            m_ok->SetValue(1, true);
        }
        // Only the first selection starts the browse, so Cancel goes back to
        // the state from before it; a refused browse is not retried.
        if (W35807::IRemoteSynth* synth = GetSynth(); synth && !synth->IsBrowsing())
            synth->BeginBrowse(GetBrowseType());
        // This must follow BeginBrowse, because it writes the new value. In the other order the
        // first choice would already be part of the state that Cancel returns to.
        OnItemSelected(item);
        return false;
    }
    // Activating an entry counts as pressing OK.
    case kHfcListActivate:
        m_okRequested = true;
        OnOK();
        return false;
    case kHfcListScrollRequest:
        // The list may scroll only as far as it needs to show the requested line, so the bar is
        // set from the resulting first line and not from value.
        m_list->EnsureVisible(value, 0);
        FollowFirstLine();
        return false;
    default:
        return false;
    }
}

bool ListBrowserFrame::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    if (control && control == m_ok) {
        // The flag is set before the call because closing the page leads to OnDestroy, which would
        // otherwise cancel a choice just accepted. The Cancel branch does the same to avoid
        // cancelling twice.
        m_okRequested = true;
        OnOK();
        return true;
    }
    if (control && control == m_cancel) {
        m_cancelRequested = true;
        OnCancel();
        return true;
    }
    return CTabPageLayer::OnControlClicked(control, x, y, modifiers);
}

void ListBrowserFrame::OnControlValueChanged(CHfcControl* control, int value) {
    if (!control)
        return;
    if (control == m_scrollBar) {
        // The bar reports a position without moving the list, so the page scrolls the list and
        // then stores the position in the bar.
        if (m_list)
            m_list->ScrollToLine(value);
        m_scrollBar->SetValue(value, true);
        return;
    }
    if (control->GetId() == kFilterId) {
        // The dropdown reports a choice without taking it: the page sets it.
        control->SetValue(value);
        // This comes after SetValue because a fill reads the filter from the dropdown, and would
        // otherwise list the previous category.
        RequestRefill();
    }
}

// ---- input --------------------------------------------------------------------------------

bool ListBrowserFrame::DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) {
    // The call goes directly to CHfcWindowLayer, passing over the page class in between.
    return CHfcWindowLayer::DispatchLButtonDown(m, x, y, mod);
}

bool ListBrowserFrame::DispatchMouseWheel(CHfcMouse*, int, int, int, int delta, int) {
    // The wheel moves the bar from its present position by kWheelLines; reports from the bar reach
    // the list through OnControlValueChanged. The event counts as handled even when there is no
    // bar.
    if (m_scrollBar) {
        const int v = m_scrollBar->GetValue();
        // Towards the user (delta <= 0) the list moves down.
        m_scrollBar->SetPosition(delta <= 0 ? v + kWheelLines : v - kWheelLines);
    }
    return true;
}

// Handles Escape while a control has the key focus, such as the list after a click. Other keys are
// left unhandled.
bool ListBrowserFrame::OnControlKeyDown(CHfcControl*, int key, int, int) {
    if (!IsEscape(key))
        return false;
    m_cancelRequested = true;
    OnCancel();
    return true;
}

// Handles Escape when the character comes to the page itself, as it does after TakeKeyboard.
bool ListBrowserFrame::OnChar(CHfcKey*, int character, int) {
    if (!IsEscape(character))
        return false;
    m_cancelRequested = true;
    OnCancel();
    return true;
}

// ---- closing ------------------------------------------------------------------------------

bool ListBrowserFrame::OnDestroy() {
    // A page closed by neither switch nor key, for example from outside, is cancelled here. This
    // comes before the pointers are cleared and the base class shuts down, so OnCancel still finds
    // the page whole.
    if (!m_okRequested && !m_cancelRequested)
        OnCancel();
    // The methods above test these pointers, so a call that comes after this point does nothing
    // with the controls.
    m_list = nullptr;
    m_scrollBar = nullptr;
    m_ok = nullptr;
    m_cancel = nullptr;
    return CTabPageLayer::OnDestroy();
}
