// The X11 file dialog, drawn with core Xlib text and rectangles.
#include "FileDialogX11.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

namespace win32user {

using Kind = Win32Test::FileDialogAnswer::Kind;

namespace {
constexpr int kButtonW = 80, kButtonH = 24;
constexpr Time kDoubleClick = 400; // ms between the presses of a double click
} // namespace

X11FileDialog::X11FileDialog(::Display* display, XFontStruct* font, Atom wmProtocols, Atom wmDelete)
    : dpy_(display), font_(font), wmProtocols_(wmProtocols), wmDelete_(wmDelete) {}

X11FileDialog::~X11FileDialog() {
    // A nonzero window_ implies that gc_ exists too. Focus is handed back while the window still
    // exists; the display and font are borrowed and stay open.
    if (window_) {
        focus_.GiveBack(dpy_, window_);
        XFreeGC(dpy_, gc_);
        XDestroyWindow(dpy_, window_);
        XFlush(dpy_);
    }
}

int X11FileDialog::RowHeight() const {
    // Leaves two pixels above and below the text. With ascent 10 and descent 3 a row is 17 high,
    // which puts the type field at 30 + 14 * 17 + 12 = 280 and the name field at 307. The buttons
    // do not move with the font: their top stays at 364.
    return font_->ascent + font_->descent + 4;
}
int X11FileDialog::TypeTop() const {
    return kListTop + kRows * RowHeight() + 12;
}
int X11FileDialog::NameTop() const {
    return TypeTop() + RowHeight() + 10;
}

// OK, then Cancel, at the bottom right.
XRectangle X11FileDialog::Button(int i) const {
    // Button 0 starts at 480 - 10 - 2 * 90 = 290 and button 1 at 380.
    const int left = kWidth - 10 - (2 - i) * (kButtonW + 10);
    return XRectangle{static_cast<short>(left), static_cast<short>(kHeight - 12 - kButtonH),
                      kButtonW, kButtonH};
}

int X11FileDialog::EntryAt(int x, int y) const {
    if (x < 10 || x >= kWidth - 10 || y < kListTop || y >= kListTop + kRows * RowHeight())
        return -1;
    // Counts from the first visible entry: with rows 17 high and top_ at 5, y = 64 is row 2 and so
    // entry 7. Blank rows below the last entry answer -1.
    const int i = top_ + (y - kListTop) / RowHeight();
    return i < static_cast<int>(view_.entries.size()) ? i : -1;
}

bool X11FileDialog::Open(const Win32Test::FileDialogView& view) {
    const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_));
    const int sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
    XSetWindowAttributes attrs{};
    attrs.background_pixel = 0xF0F0F0;
    attrs.event_mask =
        ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask;
    window_ = XCreateWindow(dpy_, DefaultRootWindow(dpy_), std::max(0, (sw - kWidth) / 2),
                            std::max(0, (sh - kHeight) / 2), kWidth, kHeight, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attrs);
    if (!window_)
        return false;
    gc_ = XCreateGC(dpy_, window_, 0, nullptr);
    XSetFont(dpy_, gc_, font_->fid);
    XStoreName(dpy_, window_, view.title.c_str());
    // Asks the window manager to report its close button as a ClientMessage, which Event turns
    // into Cancel, instead of cutting the connection.
    Atom del = wmDelete_;
    XSetWMProtocols(dpy_, window_, &del, 1);
    XSizeHints* hints = XAllocSizeHints();
    // Equal minimum and maximum sizes ask for a fixed size, because the layout is computed from
    // kWidth and kHeight and never from the window's real size.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = kWidth;
    hints->min_height = hints->max_height = kHeight;
    XSetWMNormalHints(dpy_, window_, hints);
    XFree(hints);
    Update(view);
    focus_.Remember(dpy_);
    XMapRaised(dpy_, window_);
    XFlush(dpy_);
    return true;
}

void X11FileDialog::Update(const Win32Test::FileDialogView& view) {
    const bool sameFolder = view.folder == view_.folder;
    // What the user is typing stays until the dialog names something else.
    if (!sameFolder || view.name != view_.name)
        field_ = view.name;
    view_ = view;
    if (!sameFolder) {
        highlight_ = -1;
        top_ = 0;
    }
    const int n = static_cast<int>(view_.entries.size());
    // Within the same folder the highlight is kept by index, not by name, and pulled back if the
    // list has shrunk; an empty list gives -1.
    highlight_ = std::min(highlight_, n - 1);
    // Keeps the last page full: 20 entries allow top_ up to 6, while 5 entries give -9, which the
    // outer max turns into 0.
    top_ = std::max(0, std::min(top_, n - kRows));
    if (window_)
        Draw();
}

// Hands out actions oldest first; *out is left alone when there are none.
bool X11FileDialog::TakeAction(Win32Test::FileDialogAnswer* out) {
    if (actions_.empty())
        return false;
    *out = actions_.front();
    actions_.pop_front();
    return true;
}

// Queues a request without applying it. The folder, type and entries on show change when the owner
// answers with Update.
void X11FileDialog::Push(Kind kind, const std::string& text, int type) {
    Win32Test::FileDialogAnswer a;
    a.kind = kind;
    a.text = text;
    a.type = type;
    actions_.push_back(a);
}

// OK or Enter: the name typed, else the folder highlighted.
void X11FileDialog::Confirm() {
    // Typed text wins even while a folder is highlighted. With an empty field and no folder
    // highlighted nothing is queued, and the dialog stays as it is.
    if (!field_.empty())
        Push(Kind::Choose, field_);
    else if (highlight_ >= 0 && view_.entries[static_cast<std::size_t>(highlight_)].folder)
        Push(Kind::Folder, view_.entries[static_cast<std::size_t>(highlight_)].name);
}

void X11FileDialog::Move(int step) {
    const int n = static_cast<int>(view_.entries.size());
    if (n == 0)
        return;
    // From no highlight (-1), both Up and Down land on entry 0.
    highlight_ = std::clamp(highlight_ + step, 0, n - 1);
    if (highlight_ < top_)
        top_ = highlight_;
    // Scrolls just far enough to show the highlight: moving to entry 14 with top_ at 0 makes top_
    // 1.
    if (highlight_ >= top_ + kRows)
        top_ = highlight_ - kRows + 1;
    const Win32Test::FileDialogEntry& e = view_.entries[static_cast<std::size_t>(highlight_)];
    // field_ is not changed here; it follows once Update brings a new name. Moving onto a folder
    // queues nothing.
    if (!e.folder)
        Push(Kind::Select, e.name);
    Draw();
}

// Repaints the whole window from view_, field_, highlight_ and top_, so callers change those first
// and then draw.
void X11FileDialog::Draw() {
    auto text = [&](int x, int baseline, const std::string& s) {
        XDrawString(dpy_, window_, gc_, x, baseline, s.c_str(), static_cast<int>(s.size()));
    };
    XClearWindow(dpy_, window_);
    const int rh = RowHeight();
    XSetForeground(dpy_, gc_, 0x000000);
    text(10, 10 + font_->ascent, "Folder: " + view_.folder);
    XSetForeground(dpy_, gc_, 0xFFFFFF);
    XFillRectangle(dpy_, window_, gc_, 10, kListTop, kWidth - 20, kRows * rh);
    XSetForeground(dpy_, gc_, 0x808080);
    // XDrawRectangle covers one pixel more than the width and height given, hence one less than
    // the filled area here and in the frames below.
    XDrawRectangle(dpy_, window_, gc_, 10, kListTop, kWidth - 21, kRows * rh - 1);
    for (int row = 0; row < kRows; ++row) {
        const int i = top_ + row;
        if (i >= static_cast<int>(view_.entries.size()))
            break;
        const Win32Test::FileDialogEntry& e = view_.entries[static_cast<std::size_t>(i)];
        const int y = kListTop + row * rh;
        if (i == highlight_) {
            XSetForeground(dpy_, gc_, 0x3380D0);
            XFillRectangle(dpy_, window_, gc_, 11, y, kWidth - 22, rh);
        }
        XSetForeground(dpy_, gc_, i == highlight_ ? 0xFFFFFF : 0x000000);
        text(16, y + 2 + font_->ascent, e.folder && e.name != ".." ? e.name + "/" : e.name);
    }
    XSetForeground(dpy_, gc_, 0x000000);
    // The index is clamped so that an out-of-range type still names an existing entry.
    const std::string type = view_.types.empty()
                                 ? std::string("All files")
                                 : view_.types[static_cast<std::size_t>(std::clamp(
                                       view_.type, 0, static_cast<int>(view_.types.size()) - 1))];
    text(10, TypeTop() + 2 + font_->ascent, "Type:");
    XDrawRectangle(dpy_, window_, gc_, 60, TypeTop(), kWidth - 71, rh);
    text(66, TypeTop() + 2 + font_->ascent,
         type + (view_.types.size() > 1 ? "  (click: next)" : ""));
    text(10, NameTop() + 2 + font_->ascent, "Name:");
    XSetForeground(dpy_, gc_, 0xFFFFFF);
    XFillRectangle(dpy_, window_, gc_, 60, NameTop(), kWidth - 70, rh + 1);
    XSetForeground(dpy_, gc_, 0x808080);
    XDrawRectangle(dpy_, window_, gc_, 60, NameTop(), kWidth - 71, rh);
    XSetForeground(dpy_, gc_, 0x000000);
    // The trailing underscore stands for the caret; typing and deleting happen only at the end of
    // the field.
    text(66, NameTop() + 2 + font_->ascent, field_ + "_");
    const char* labels[] = {view_.save ? "Save" : "Open", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        const XRectangle r = Button(i);
        XSetForeground(dpy_, gc_, 0xFFFFFF);
        XFillRectangle(dpy_, window_, gc_, r.x, r.y, r.width, r.height);
        XSetForeground(dpy_, gc_, i == 0 ? 0x3380D0 : 0x808080);
        XDrawRectangle(dpy_, window_, gc_, r.x, r.y, r.width - 1, r.height - 1);
        const std::string label = labels[i];
        const int tw = XTextWidth(font_, label.c_str(), static_cast<int>(label.size()));
        XSetForeground(dpy_, gc_, 0x000000);
        // Centres the text by its ascent and descent: in a button 24 high, ascent 10 and descent 3
        // put the baseline at 15, leaving 5 pixels above and 6 below.
        text(r.x + (r.width - tw) / 2, r.y + (r.height + font_->ascent - font_->descent) / 2,
             label);
    }
    XFlush(dpy_);
}

bool X11FileDialog::Event(XEvent& ev) {
    if (!window_ || ev.xany.window != window_)
        return false;
    switch (ev.type) {
    case Expose:
        // A nonzero count means more Expose events follow, so the repaint waits for the last one.
        if (ev.xexpose.count == 0)
            Draw();
        break;
    case MapNotify:
        // X refuses the input focus to a window that is not viewable, so it is taken here and not
        // in Open.
        x11::ModalFocus::Take(dpy_, window_);
        break;
    case ButtonPress: {
        const int x = ev.xbutton.x, y = ev.xbutton.y;
        // The wheel arrives as presses of buttons 4 and 5; each scrolls three entries and leaves
        // the highlight where it is.
        if (ev.xbutton.button == Button4 || ev.xbutton.button == Button5) {
            const int n = static_cast<int>(view_.entries.size());
            top_ = std::clamp(top_ + (ev.xbutton.button == Button4 ? -3 : 3), 0,
                              std::max(0, n - kRows));
            Draw();
            break;
        }
        // A press only arms a button. It acts on release, and only if the pointer is still over
        // the same one, so dragging away calls it off.
        pressedButton_ = -1;
        for (int i = 0; i < 2; ++i) {
            const XRectangle r = Button(i);
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
                pressedButton_ = i;
        }
        if (pressedButton_ >= 0)
            break;
        if (y >= TypeTop() && y < TypeTop() + RowHeight() && x >= 60 && !view_.types.empty()) {
            const int n = static_cast<int>(view_.types.size());
            // The right button steps backwards: adding n - 1 modulo n avoids a negative index.
            // With three types and type 0 current, (0 + 2) % 3 gives 2.
            const int step = ev.xbutton.button == Button3 ? n - 1 : 1;
            Push(Kind::Type, "", (view_.type + step) % n);
            break;
        }
        const int i = EntryAt(x, y);
        if (i < 0)
            break;
        const Win32Test::FileDialogEntry& e = view_.entries[static_cast<std::size_t>(i)];
        // Compares list indices and the server's millisecond timestamps, so slow handling here
        // does not spoil a double click.
        const bool twice = i == lastClickRow_ && ev.xbutton.time - lastClickTime_ <= kDoubleClick;
        // Forgetting the row after a double click makes a third quick press start a new pair
        // instead of choosing twice.
        lastClickRow_ = twice ? -1 : i;
        lastClickTime_ = ev.xbutton.time;
        highlight_ = i;
        // A second click opens a folder or chooses a file; a single click on a folder just
        // highlights it.
        if (twice)
            Push(e.folder ? Kind::Folder : Kind::Choose, e.name);
        else if (!e.folder)
            Push(Kind::Select, e.name);
        Draw();
        break;
    }
    case ButtonRelease: {
        const int x = ev.xbutton.x, y = ev.xbutton.y;
        if (pressedButton_ >= 0) {
            const XRectangle r = Button(pressedButton_);
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) {
                if (pressedButton_ == 0)
                    Confirm();
                else
                    Push(Kind::Cancel, "");
            }
        }
        pressedButton_ = -1;
        break;
    }
    case KeyPress: {
        char chars[8] = {};
        KeySym sym = NoSymbol;
        const int n = XLookupString(&ev.xkey, chars, sizeof chars, &sym, nullptr);
        if (sym == XK_Return || sym == XK_KP_Enter) {
            Confirm();
        } else if (sym == XK_Escape) {
            Push(Kind::Cancel, "");
        } else if (sym == XK_BackSpace) {
            if (!field_.empty())
                field_.pop_back();
            Draw();
        } else if (sym == XK_Up || sym == XK_Down) {
            Move(sym == XK_Up ? -1 : 1);
        } else if (n == 1 && static_cast<unsigned char>(chars[0]) >= 32 &&
                   static_cast<unsigned char>(chars[0]) < 127 && field_.size() < 1024) {
            field_ += chars[0];
            Draw();
        }
        break;
    }
    case ClientMessage:
        // The first data word tells which window manager protocol is meant. Closing queues Cancel
        // and leaves the window up until the owner destroys the dialog.
        if (ev.xclient.message_type == wmProtocols_ &&
            static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete_)
            Push(Kind::Cancel, "");
        break;
    default:
        break;
    }
    // Events of this window count as handled even when nothing was done with them.
    return true;
}

} // namespace win32user
