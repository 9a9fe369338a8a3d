// The file dialog of the X11 display: a top-level window of the layer's own
// with the folder's entries, the type choice, the name field and OK and
// Cancel. Used by the X11 display with its lock held; private to the X11 back end.
#pragma once

#include <X11/Xlib.h>

#include <deque>

#include "X11ModalFocus.h"
#include "win32/Win32CommDlg.h"

namespace win32user {

class X11FileDialog {
public:
    X11FileDialog(::Display* display, XFontStruct* font, Atom wmProtocols, Atom wmDelete);
    ~X11FileDialog();
    X11FileDialog(const X11FileDialog&) = delete;
    X11FileDialog& operator=(const X11FileDialog&) = delete;

    bool Open(const Win32Test::FileDialogView& view);
    void Update(const Win32Test::FileDialogView& view);
    // The user's next action, once each.
    bool TakeAction(Win32Test::FileDialogAnswer* out);
    // True when the event belonged to the dialog (and has been handled).
    bool Event(XEvent& ev);

    static constexpr int kWidth = 480, kHeight = 400;
    static constexpr int kListTop = 30, kRows = 14;

private:
    int RowHeight() const;
    int TypeTop() const;
    int NameTop() const;
    XRectangle Button(int i) const;
    int EntryAt(int x, int y) const;
    void Draw();
    void Push(Win32Test::FileDialogAnswer::Kind kind, const std::string& text, int type = 0);
    void Confirm();
    void Move(int step);

    ::Display* dpy_;
    XFontStruct* font_;
    Atom wmProtocols_, wmDelete_;
    ::Window window_ = 0;
    GC gc_ = nullptr;
    Win32Test::FileDialogView view_;
    std::string field_;
    int highlight_ = -1;
    int top_ = 0;
    int pressedButton_ = -1;
    int lastClickRow_ = -1;
    Time lastClickTime_ = 0;
    std::deque<Win32Test::FileDialogAnswer> actions_;
    x11::ModalFocus focus_;
};

} // namespace win32user
