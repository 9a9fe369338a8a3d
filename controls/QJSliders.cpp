/*
 * Mouse input runs through shared helpers that ask the listener first; only when it declines does
 * the control take the capture, store the value and report it. Holding the capture is what makes a
 * later move count as a drag, so a press the listener took starts none. The slider and the length
 * bar share one path for press and drag, the octave selector has its own, and the key selector
 * never sets a value from the mouse. Draw turns m_value back into pixels, over bitmaps that the
 * controls point to but do not free.
 */
#include "controls/QJSliders.h"

#include <algorithm>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/ImageCache.h"

namespace {

// The press takes the capture for the control's window, so the drag keeps
// reaching it outside its rectangle.
void TakeCapture(CHfcControl* control, CHfcMouse* mouse) {
    if (!mouse)
        mouse = HfcGetMouse();
    if (!mouse)
        return;
    // A control without a layer still takes the capture, with a null window.
    CHfcWindowLayer* layer = control->GetLayer();
    mouse->SetCapture(control, layer ? layer->GetWindow() : nullptr);
}

// Without a listener this is false, so the control handles the press itself.
bool Clicked(CHfcControl* control, int x, int y, int modifiers) {
    CHfcControlListener* listener = control->GetListener();
    return listener && listener->OnControlClicked(control, x, y, modifiers);
}

// False without a listener, which leaves the move to the capture test of the caller.
bool Moved(CHfcControl* control, int x, int y, int modifiers) {
    CHfcControlListener* listener = control->GetListener();
    return listener && listener->OnControlMouseMove(control, x, y, modifiers);
}

// Callers store the value first, so a listener that reads the control back finds the new one.
void Report(CHfcControl* control, int value) {
    if (CHfcControlListener* listener = control->GetListener())
        listener->OnControlValueChanged(control, value);
}

// The release: the listener may take it; otherwise the capture goes.
bool Release(CHfcControl* control, CHfcMouse* mouse, int x, int y, int modifiers) {
    CHfcControlListener* listener = control->GetListener();
    const bool consumed = listener && listener->OnControlLButtonUp(control, x, y, modifiers);
    // The capture is given up only if this control holds it, so a release that arrives without a
    // drag leaves another holder alone.
    if (!consumed && control->HoldsCapture()) {
        if (!mouse)
            mouse = HfcGetMouse();
        mouse->ReleaseCapture();
    }
    return true;
}

// A press or a drag of the slider or the length bar: unless the listener
// takes it (or a drag comes without the capture), the value under the pointer
// is stored, drawn and reported, also when it did not change.
bool Track(CHfcControl* control, CHfcMouse* mouse, int x, int y, int modifiers, bool press,
           int value) {
    if (press) {
        // A press the listener takes leaves both the value and the capture untouched.
        if (Clicked(control, x, y, modifiers))
            return true;
        TakeCapture(control, mouse);
    } else if (Moved(control, x, y, modifiers) || !control->HoldsCapture()) {
        // Moved comes first in the test, so the listener hears of plain hovering too, not just of
        // drags.
        return true;
    }
    // The one-argument SetValue of both callers stores without a redraw, hence the SetDirty after
    // it. The report comes last, when the control is already up to date.
    control->SetValue(value);
    control->SetDirty(true);
    Report(control, value);
    return true;
}

// A shared image by name; none while the image cache is not running.
CHfcBmp* SharedImage(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

// ---- slider -----------------------------------------------------------------------------

bool QJSlider::Setup(int x, int y, int w, int h, CHfcBmp* bg, int bx, int by, int id) {
    // The marker may be null here; Draw then shows the background alone.
    marker = SharedImage("Image_RedArrow_Up_W6");
    background = bg;
    bgX = bx;
    bgY = by;
    m_value = 0;
    // Both ends count as values, so this range has 101 steps in ValueAt and Draw.
    SetMin(0);
    SetMax(100);
    Create(x, y, w, h, id);
    SetTag(0);
    Enable(true);
    return true;
}

// Takes x relative to the control's left edge. With a width of 202 and the range 0 to 100, x = 101
// gives 101 * 101 / 202 = 50, and x = 202 already gives 101.
int QJSlider::ValueAt(int x) const {
    // A control without width answers the minimum, since the division below needs a positive
    // width.
    const int width = m_rect.Width();
    if (width <= 0)
        return m_min;
    // No clamping: a drag past either end reports values outside the range.
    return x * (m_max - m_min + 1) / width;
}

void QJSlider::SetValue(int value, bool redraw) {
    m_value = value;
    if (redraw)
        SetDirty(true);
}

bool QJSlider::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Track(this, mouse, x, y, modifiers, true, ValueAt(x));
}

bool QJSlider::OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Track(this, mouse, x, y, modifiers, false, ValueAt(x));
}

bool QJSlider::OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Release(this, mouse, x, y, modifiers);
}

void QJSlider::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    const int w = m_rect.Width(), h = m_rect.Height();
    if (background)
        context->DrawBmp(m_rect.left, m_rect.top, w, h, background, bgX, bgY);
    if (!marker)
        return;
    const int span = m_max - m_min + 1;
    // This places the marker's left edge, not its centre: with a width of 202, value 50 of 0 to
    // 100 lies 202 * 50 / 101 = 100 pixels in. A span of 0, from a maximum one below the minimum,
    // would divide by zero.
    const int x = m_rect.left + (span != 0 ? w * m_value / span : 0);
    // Centred vertically; a marker taller than the control starts above its top.
    const int y = m_rect.top + (h - marker->Height()) / 2;
    context->DrawBmpAlpha(x, y, marker->Width(), marker->Height(), marker,
                          IsEnabled() ? 1.0f : GetDisabledOpacity(), 0, 0);
}

// ---- arpeggio length bar ----------------------------------------------------------------

bool QJArpLengthBar::Setup(int x, int y, int id) {
    bar = SharedImage("HorizontalValueBar_ArpLength_Back");
    // The image gives the control its size, so without it Setup stops before Create.
    if (!bar)
        return false;
    m_value = 0;
    SetMin(0);
    SetMax(127);
    // Dims the bar image only; the fill has a disabled colour of its own.
    SetDisabledOpacity(0.25f);
    Create(x, y, bar->Width(), bar->Height(), id);
    SetTag(0);
    Enable(true);
    return true;
}

// Two pixels of the width are border, as in FillWidth. At a width of 130 the inner 128 pixels
// match the 128 values of 0 to 127 one to one, and x = 129 is clamped to 127. The clamp needs
// m_min <= m_max.
int QJArpLengthBar::ValueAt(int x) const {
    const int inner = m_rect.Width() - 2;
    if (inner <= 0)
        return m_min;
    return std::clamp(x * (m_max - m_min + 1) / inner, m_min, m_max);
}

void QJArpLengthBar::SetValue(int value, bool redraw) {
    m_value = value;
    if (redraw)
        SetDirty(true);
}

int QJArpLengthBar::FillWidth() const {
    const int span = m_max - m_min + 1;
    if (span == 0)
        return 0;
    // Rounded to the nearest pixel for positive values. With 100 inner pixels and the range 0 to
    // 127, value 64 fills 50 pixels and 127 gives 99.2, so 99. The product is a double, which also
    // keeps it from overflowing an int.
    return static_cast<int>(static_cast<double>(m_rect.Width() - 2) * m_value / span + 0.5);
}

bool QJArpLengthBar::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Track(this, mouse, x, y, modifiers, true, ValueAt(x));
}

bool QJArpLengthBar::OnMouseMove(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Track(this, mouse, x, y, modifiers, false, ValueAt(x));
}

bool QJArpLengthBar::OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Release(this, mouse, x, y, modifiers);
}

void QJArpLengthBar::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    const bool enabled = IsEnabled();
    if (bar)
        context->DrawBmpAlpha(m_rect.left, m_rect.top, bar->Width(), bar->Height(), bar,
                              enabled ? 1.0f : GetDisabledOpacity(), 0, 0);
    const int fill = FillWidth();
    // Value 0 shows the empty bar, and a negative value set by a page draws no fill either.
    if (fill <= 0)
        return;
    const std::uint32_t color = enabled ? kFillColor : kDisabledFillColor;
    context->SetBrushColor(color);
    context->SetPenColor(color);
    // Starts one pixel in and is two pixels lower than the control, which leaves the border of the
    // bar image visible.
    context->FillRect(m_rect.left + 1, m_rect.top + 1, fill, m_rect.Height() - 2);
}

// ---- key selector -----------------------------------------------------------------------

int QJKeySelector::MarkerOffset(int value) {
    static constexpr int kKeyOffsets[12] = {4, 8, 11, 15, 20, 25, 29, 32, 36, 39, 43, 48};
    // The marker stays on the keyboard whatever value a page sets.
    value = std::clamp(value, 0, 127);
    return 49 * (value / 12) + kKeyOffsets[value % 12] - 3;
}

void QJKeySelector::SetValue(int value, bool redraw) {
    m_value = value;
    if (redraw)
        SetDirty(true);
}

// The press changes no value: a page that wants one set has to call SetValue. The capture still
// brings the release back here.
bool QJKeySelector::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (Clicked(this, x, y, modifiers))
        return true;
    TakeCapture(this, mouse);
    return true;
}

bool QJKeySelector::OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Release(this, mouse, x, y, modifiers);
}

void QJKeySelector::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    const int w = m_rect.Width(), h = m_rect.Height();
    context->ClearRect(m_rect);
    if (background)
        context->DrawBmp(m_rect.left, m_rect.top, w, h, background, bgX, bgY);
    const int markerHeight = marker ? marker->Height() : 0;
    // The keyboard starts one row below the marker's height, so the marker sits above the keys
    // instead of covering them.
    if (keyboard)
        context->DrawBmp(m_rect.left + 2, m_rect.top + markerHeight + 1, keyboard->Width(),
                         keyboard->Height(), keyboard, 0, 0);
    if (marker)
        context->DrawBmp(m_rect.left + MarkerOffset(m_value), m_rect.top, marker->Width(),
                         marker->Height(), marker, 0, 0);
}

// ---- octave selector --------------------------------------------------------------------

int QJOctaveSelector::ValueAt(int x) const {
    // x = 97 is octave 1 and x = 98 octave 2. A drag past either side stays at the end of the
    // range.
    return std::clamp(x / kOctaveWidth, m_min, m_max);
}

bool QJOctaveSelector::OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) {
    if (Clicked(this, x, y, modifiers))
        return true;
    TakeCapture(this, mouse);
    // A press reports its octave even when it is the current one, unlike a drag.
    m_value = ValueAt(x);
    Report(this, m_value);
    SetDirty(true);
    return true;
}

bool QJOctaveSelector::OnMouseMove(CHfcMouse*, int x, int y, int modifiers) {
    if (Moved(this, x, y, modifiers) || !HoldsCapture())
        return true;
    const int value = ValueAt(x);
    // A drag within one octave reports nothing, so the listener hears once per octave crossed
    // into.
    if (value != m_value) {
        m_value = value;
        Report(this, m_value);
    }
    SetDirty(true);
    return true;
}

bool QJOctaveSelector::OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) {
    return Release(this, mouse, x, y, modifiers);
}

void QJOctaveSelector::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    const int w = m_rect.Width(), h = m_rect.Height();
    context->ClearRect(m_rect);
    if (background)
        context->DrawBmp(m_rect.left, m_rect.top, w, h, background, bgX, bgY);
    if (octaves)
        context->DrawBmp(m_rect.left + 2, m_rect.top + 2, octaves->Width(), octaves->Height(),
                         octaves, 0, 0);
    context->SetPenColor(kFrameColor);
    // The inverse of ValueAt: octave 2 starts at pixel 98.
    const int x = m_rect.left + kOctaveWidth * m_value;
    const int frameWidth = FrameWidth(m_value);
    context->DrawRect(x, m_rect.top, frameWidth, 26);
    // The second rectangle, one pixel right and down, thickens the frame.
    context->DrawRect(x + 1, m_rect.top + 1, frameWidth, 26);
}
