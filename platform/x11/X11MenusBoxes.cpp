// The X11 display's own popup menus and message boxes, drawn with a core
// font and run by the modal loops of the window layer, and the hosting of
// its file dialog.
#include <X11/keysym.h>

#include <algorithm>

#include "X11Display.h"

namespace win32user::x11 {

// Runs at most one popup menu, one message box and one file dialog at a time on the X connection.
// For menu and box, opening builds the state and the window, MenuEvent and BoxEvent turn X events
// into a recorded choice, the Finished methods let a modal loop poll for it, and closing frees the
// X resources and resets the state so that the next one can open. The three share font_, which is
// loaded on first use. Methods called from outside take m_, while event, drawing and hit-test
// helpers do not. Once dead_ is set, opening fails, polling reports the end, and closing sends no
// requests.
bool X11Display::OpenMenu(const std::vector<MenuLine>& lines, POINT at) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    if (menu_.window || lines.empty())
        return false;
    if (!font_)
        font_ = XLoadQueryFont(dpy_, "fixed");
    if (!font_)
        return false;
    menu_ = MenuState{};
    menu_.lines = lines;
    // The 6 spare pixels put 3 above the text, as DrawMenu's baseline expects. With ascent 11 and
    // descent 2 a row is 19 high.
    menu_.rowHeight = font_->ascent + font_->descent + 6;
    int width = 40;
    // The 32 are 20 pixels left of the label, where the check mark goes, and 12 right of it: a
    // label 60 wide asks for 92.
    for (const MenuLine& l : lines)
        width = std::max(width,
                         XTextWidth(font_, l.label.c_str(), static_cast<int>(l.label.size())) + 32);
    menu_.width = width;
    // The 4 are a margin of 2 above and 2 below the rows, which MenuLineAt and DrawMenu also count
    // on.
    menu_.height = menu_.rowHeight * static_cast<int>(lines.size()) + 4;
    // Kept on the screen, as a system menu is.
    const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_));
    const int sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
    // On a screen 1920 wide, a menu 200 wide asked for at 1800 opens at 1720. The outer max comes
    // last, so a menu larger than the screen starts at 0 and loses its far end.
    const int x = std::max(0, std::min<int>(at.x, sw - menu_.width));
    const int y = std::max(0, std::min<int>(at.y, sh - menu_.height));
    XSetWindowAttributes attrs{};
    // Keeps a window manager from framing or placing the menu, and lets the map below take effect
    // directly.
    attrs.override_redirect = True;
    attrs.background_pixel = 0xF0F0F0;
    attrs.border_pixel = 0x808080;
    attrs.event_mask =
        ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
    menu_.window =
        XCreateWindow(dpy_, DefaultRootWindow(dpy_), x, y, menu_.width, menu_.height, 1,
                      CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &attrs);
    menu_.gc = XCreateGC(dpy_, menu_.window, 0, nullptr);
    XSetFont(dpy_, menu_.gc, font_->fid);
    XMapRaised(dpy_, menu_.window);
    XSync(dpy_, False);
    // A grab is granted only on a viewable window, so it follows the map. With owner events on
    // (True), events over our other windows still name those windows, which MenuEvent handles;
    // elsewhere they name the menu, with coordinates outside it.
    XGrabPointer(dpy_, menu_.window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(dpy_, menu_.window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(dpy_);
    return true;
}

bool X11Display::MenuFinished(int* index) {
    std::lock_guard<std::mutex> lock(m_);
    // A lost connection counts as finished with no choice, so that a loop waiting here ends.
    if (dead_) {
        *index = -1;
        return true;
    }
    *index = menu_.chosen;
    // *index is written on every call but means something only when this returns true.
    return menu_.done || !menu_.window;
}

void X11Display::CloseMenu() {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_) {
        menu_ = MenuState{};
        return;
    }
    if (!menu_.window)
        return;
    XUngrabKeyboard(dpy_, CurrentTime);
    XUngrabPointer(dpy_, CurrentTime);
    XFreeGC(dpy_, menu_.gc);
    XDestroyWindow(dpy_, menu_.window);
    XFlush(dpy_);
    // Clearing the window id is what lets OpenMenu accept a new menu and makes MenuEvent pass
    // events by.
    menu_ = MenuState{};
}

bool X11Display::OpenBox(const std::string& caption, const std::vector<std::string>& lines,
                         const std::vector<std::string>& buttons, int escapeButton,
                         BoxIcon icon) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    // At least one button is needed: Return picks button 0 without checking that it exists.
    if (box_.window || buttons.empty())
        return false;
    if (!font_)
        font_ = XLoadQueryFont(dpy_, "fixed");
    if (!font_)
        return false;
    box_ = BoxState{};
    box_.lines = lines;
    box_.buttons = buttons;
    // A negative value means that neither Escape nor the window's close button ends the box.
    box_.escape = escapeButton;
    box_.icon = icon;
    const int lineHeight = font_->ascent + font_->descent + 2;
    // The icon stands left of the text, which moves right to make room.
    const int textLeft = icon == BoxIcon::NoIcon ? 20 : kIconMargin + kIconSize + 14;
    // ButtonRect lays the row out with the same step of kButtonW + 10, so the two must change
    // together.
    int width = static_cast<int>(buttons.size()) * (kButtonW + 10) + 20;
    for (const std::string& l : lines)
        width = std::max(width, XTextWidth(font_, l.c_str(), static_cast<int>(l.size())) +
                                    textLeft + 20);
    box_.width = width;
    const int textHeight = std::max(lineHeight * static_cast<int>(lines.size()),
                                    icon == BoxIcon::NoIcon ? 0 : kIconSize);
    // ButtonRect ends the buttons 12 above the bottom edge, so of these margins 24 pixels lie
    // between text and buttons.
    box_.height = 20 + textHeight + 20 + kButtonH + 16;
    const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_));
    const int sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
    XSetWindowAttributes attrs{};
    attrs.background_pixel = 0xF0F0F0;
    attrs.event_mask =
        ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask;
    box_.window =
        XCreateWindow(dpy_, DefaultRootWindow(dpy_), std::max(0, (sw - width) / 2),
                      std::max(0, (sh - box_.height) / 2), width, box_.height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attrs);
    box_.gc = XCreateGC(dpy_, box_.window, 0, nullptr);
    XSetFont(dpy_, box_.gc, font_->fid);
    XStoreName(dpy_, box_.window, caption.c_str());
    // Asks a window manager to report its close button as a ClientMessage, which BoxEvent handles,
    // instead of cutting the connection.
    XSetWMProtocols(dpy_, box_.window, &wmDelete_, 1);
    XSizeHints* hints = XAllocSizeHints();
    // Equal minimum and maximum ask for a fixed size, as the layout is computed only once, here.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = box_.height;
    XSetWMNormalHints(dpy_, box_.window, hints);
    XFree(hints);
    box_.focus.Remember(dpy_);
    XMapRaised(dpy_, box_.window);
    XFlush(dpy_);
    return true;
}

bool X11Display::BoxFinished(int* button) {
    std::lock_guard<std::mutex> lock(m_);
    // The loop ends as if Escape had been pressed; the answer is negative when the box had no
    // escape button.
    if (dead_) {
        *button = box_.escape;
        return true;
    }
    *button = box_.chosen;
    return box_.done || !box_.window;
}

void X11Display::CloseBox() {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_) {
        box_ = BoxState{};
        return;
    }
    if (!box_.window)
        return;
    // Destroying the window first would make the server move the focus, and GiveBack, no longer
    // finding it on the box, would return without restoring it.
    box_.focus.GiveBack(dpy_, box_.window);
    XFreeGC(dpy_, box_.gc);
    XDestroyWindow(dpy_, box_.window);
    XFlush(dpy_);
    box_ = BoxState{};
}

bool X11Display::OpenFileDialog(const Win32Test::FileDialogView& view) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return false;
    if (fileDialog_)
        return false;
    if (!font_)
        font_ = XLoadQueryFont(dpy_, "fixed");
    if (!font_)
        return false;
    fileDialog_ = std::make_unique<X11FileDialog>(dpy_, font_, wmProtocols_, wmDelete_);
    if (!fileDialog_->Open(view)) {
        // A dialog left here after a failed Open would make every later OpenFileDialog fail.
        fileDialog_.reset();
        return false;
    }
    return true;
}

void X11Display::UpdateFileDialog(const Win32Test::FileDialogView& view) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    if (fileDialog_)
        fileDialog_->Update(view);
}

bool X11Display::FileDialogAction(Win32Test::FileDialogAnswer* out) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_) {
        *out = Win32Test::FileDialogAnswer{}; // cancelled
        return true;
    }
    // False both while the user has not acted and when no dialog is open.
    return fileDialog_ && fileDialog_->TakeAction(out);
}

void X11Display::CloseFileDialog() {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_) {
        (void)fileDialog_.release(); // its requests would go nowhere
        return;
    }
    fileDialog_.reset();
}

// Buttons sit in a row at the bottom right; the first is the default.
RECT X11Display::ButtonRect(std::size_t i) const {
    const int n = static_cast<int>(box_.buttons.size());
    // Counted from the right edge: with two buttons, kButtonW taken as 80 and a width of 200, the
    // left edges are 200 - 10 - 180 = 10 and 200 - 10 - 90 = 100.
    const int left = box_.width - 10 - (n - static_cast<int>(i)) * (kButtonW + 10);
    const int top = box_.height - 12 - kButtonH;
    return RECT{left, top, left + kButtonW, top + kButtonH};
}

// The icon of the box's kind at the top left: a red disc with a white cross
// (stop), a blue disc with a white question mark, an amber triangle with a
// black exclamation mark (warning).
void X11Display::DrawBoxIcon() {
    const int x = kIconMargin, y = 20, n = kIconSize;
    ::Display* d = dpy_;
    const ::Window w = box_.window;
    GC gc = box_.gc;
    switch (box_.icon) {
    case BoxIcon::Stop:
        XSetForeground(d, gc, 0xD0302A);
        // X measures arcs in 64ths of a degree, so 360 * 64 is the full disc.
        XFillArc(d, w, gc, x, y, n, n, 0, 360 * 64);
        XSetForeground(d, gc, 0xFFFFFF);
        XSetLineAttributes(d, gc, 4, LineSolid, CapButt, JoinMiter);
        XDrawLine(d, w, gc, x + 10, y + 10, x + n - 10, y + n - 10);
        XDrawLine(d, w, gc, x + n - 10, y + 10, x + 10, y + n - 10);
        break;
    case BoxIcon::Question:
        XSetForeground(d, gc, 0x2D6CC0);
        XFillArc(d, w, gc, x, y, n, n, 0, 360 * 64);
        XSetForeground(d, gc, 0xFFFFFF);
        XSetLineAttributes(d, gc, 3, LineSolid, CapButt, JoinMiter);
        // The hook of the question mark: from the bottom (-90 degrees) counterclockwise over right
        // and top to the left, leaving the lower left quarter open. It starts at y + 17, where the
        // stem below begins.
        XDrawArc(d, w, gc, x + 11, y + 7, 10, 10, -90 * 64, 270 * 64);
        XDrawLine(d, w, gc, x + 16, y + 17, x + 16, y + 21);
        XFillRectangle(d, w, gc, x + 14, y + 23, 4, 3);
        break;
    case BoxIcon::Warning: {
        XPoint tri[3] = {{static_cast<short>(x + n / 2), static_cast<short>(y)},
                         {static_cast<short>(x + n), static_cast<short>(y + n - 2)},
                         {static_cast<short>(x), static_cast<short>(y + n - 2)}};
        XSetForeground(d, gc, 0xF2B418);
        XFillPolygon(d, w, gc, tri, 3, Convex, CoordModeOrigin);
        XSetForeground(d, gc, 0x000000);
        XFillRectangle(d, w, gc, x + n / 2 - 2, y + 9, 4, 12);
        XFillRectangle(d, w, gc, x + n / 2 - 2, y + 23, 4, 4);
        break;
    }
    case BoxIcon::NoIcon:
        break;
    }
    // The context is shared with DrawBox; without this reset the button frames would take the
    // icon's line width.
    XSetLineAttributes(d, gc, 0, LineSolid, CapButt, JoinMiter);
}

void X11Display::DrawBox() {
    XClearWindow(dpy_, box_.window);
    DrawBoxIcon();
    // Set after the icon, which leaves its own colour in the context.
    XSetForeground(dpy_, box_.gc, 0x000000);
    const int lineHeight = font_->ascent + font_->descent + 2;
    // Must equal the value in OpenBox, or the text no longer fits the width measured there.
    const int textLeft = box_.icon == BoxIcon::NoIcon ? 20 : kIconMargin + kIconSize + 14;
    for (std::size_t i = 0; i < box_.lines.size(); ++i) {
        const std::string& l = box_.lines[i];
        // X places text by its baseline, hence the ascent. With ascent 11 and descent 2 the lines
        // are 15 apart, at 31, 46 and so on.
        XDrawString(dpy_, box_.window, box_.gc, textLeft,
                    20 + font_->ascent + static_cast<int>(i) * lineHeight, l.c_str(),
                    static_cast<int>(l.size()));
    }
    for (std::size_t i = 0; i < box_.buttons.size(); ++i) {
        const RECT r = ButtonRect(i);
        XSetForeground(dpy_, box_.gc, 0xFFFFFF);
        XFillRectangle(dpy_, box_.window, box_.gc, r.left, r.top, kButtonW, kButtonH);
        XSetForeground(dpy_, box_.gc, i == 0 ? 0x3380D0 : 0x808080);
        // XDrawRectangle covers one pixel more than the size given, so the 1 is taken off to stay
        // inside the filled area.
        XDrawRectangle(dpy_, box_.window, box_.gc, r.left, r.top, kButtonW - 1, kButtonH - 1);
        const std::string& label = box_.buttons[i];
        const int tw = XTextWidth(font_, label.c_str(), static_cast<int>(label.size()));
        XSetForeground(dpy_, box_.gc, 0x000000);
        // Centres the text by its baseline: in a button 24 high, with ascent 11 and descent 2, it
        // lies (24 + 11 - 2) / 2 = 16 below the top.
        XDrawString(dpy_, box_.window, box_.gc, r.left + (kButtonW - tw) / 2,
                    r.top + (kButtonH + font_->ascent - font_->descent) / 2, label.c_str(),
                    static_cast<int>(label.size()));
    }
    XFlush(dpy_);
}

int X11Display::BoxButtonAt(int x, int y) const {
    for (std::size_t i = 0; i < box_.buttons.size(); ++i) {
        const RECT r = ButtonRect(i);
        // Right and bottom edges are exclusive, and the gaps between buttons belong to none,
        // giving -1.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

bool X11Display::BoxEvent(XEvent& ev) {
    if (!box_.window || ev.xany.window != box_.window)
        return false;
    // Later events are swallowed until CloseBox, so a key pressed after the click cannot change
    // the choice.
    if (box_.done)
        return true;
    switch (ev.type) {
    case Expose:
        // The count tells how many Expose events still follow; one full redraw at the last is
        // enough.
        if (ev.xexpose.count == 0)
            DrawBox();
        break;
    case MapNotify:
        ModalFocus::Take(dpy_, box_.window);
        break;
    case ButtonPress:
        box_.pressed = BoxButtonAt(ev.xbutton.x, ev.xbutton.y);
        break;
    case ButtonRelease: {
        const int i = BoxButtonAt(ev.xbutton.x, ev.xbutton.y);
        // Only a press and release on the same button count: pressing button 0 and releasing on
        // button 1 does nothing. The test i >= 0 keeps a click beside the buttons, where both are
        // -1, from matching.
        if (i >= 0 && i == box_.pressed) {
            box_.done = true;
            box_.chosen = i;
        }
        box_.pressed = -1;
        break;
    }
    case KeyPress: {
        // Index 0 is the key without modifiers, so Shift or Caps Lock make no difference.
        const KeySym k = XLookupKeysym(&ev.xkey, 0);
        if (k == XK_Return || k == XK_KP_Enter || k == XK_space) {
            box_.done = true;
            box_.chosen = 0;
        } else if (k == XK_Escape && box_.escape >= 0) {
            box_.done = true;
            box_.chosen = box_.escape;
        }
        break;
    }
    case ClientMessage:
        if (static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete_ && box_.escape >= 0) {
            box_.done = true;
            box_.chosen = box_.escape;
        }
        break;
    default:
        break;
    }
    return true;
}

int X11Display::MenuLineAt(int x, int y) const {
    // The test y < 2 is needed because division rounds toward zero: y = 1 would give (1 - 2) / 19
    // = 0, the first line.
    if (x < 0 || x >= menu_.width || y < 2)
        return -1;
    const int i = (y - 2) / menu_.rowHeight;
    return i < static_cast<int>(menu_.lines.size()) ? i : -1;
}

// Takes the -1 of MenuLineAt as not choosable, but has no upper check: i must be below the number
// of lines.
bool X11Display::Choosable(int i) const {
    return i >= 0 && !menu_.lines[static_cast<std::size_t>(i)].separator &&
           !menu_.lines[static_cast<std::size_t>(i)].grayed;
}

void X11Display::DrawMenu() {
    XClearWindow(dpy_, menu_.window);
    for (std::size_t i = 0; i < menu_.lines.size(); ++i) {
        const MenuLine& l = menu_.lines[i];
        const int top = 2 + static_cast<int>(i) * menu_.rowHeight;
        if (l.separator) {
            XSetForeground(dpy_, menu_.gc, 0xA0A0A0);
            XDrawLine(dpy_, menu_.window, menu_.gc, 4, top + menu_.rowHeight / 2, menu_.width - 5,
                      top + menu_.rowHeight / 2);
            continue;
        }
        // A grayed line can hold the highlight but is never painted as lit.
        const bool lit = static_cast<int>(i) == menu_.highlight && !l.grayed;
        if (lit) {
            XSetForeground(dpy_, menu_.gc, 0x3380D0);
            XFillRectangle(dpy_, menu_.window, menu_.gc, 1, top, menu_.width - 2, menu_.rowHeight);
        }
        XSetForeground(dpy_, menu_.gc, l.grayed ? 0x909090 : lit ? 0xFFFFFF : 0x000000);
        const int base = top + 3 + font_->ascent;
        if (l.checked)
            XDrawString(dpy_, menu_.window, menu_.gc, 6, base, "*", 1);
        XDrawString(dpy_, menu_.window, menu_.gc, 20, base, l.label.c_str(),
                    static_cast<int>(l.label.size()));
    }
    XFlush(dpy_);
}

// Only records the result, -1 for none; the window and the grabs stay until CloseMenu.
void X11Display::Finish(int chosen) {
    menu_.done = true;
    menu_.chosen = chosen;
}

// Events while a menu is open; the grab sends the pointer's to the menu.
bool X11Display::MenuEvent(XEvent& ev) {
    // Unlike a finished box, a finished menu lets events through to the other handlers.
    if (!menu_.window || menu_.done)
        return false;
    if (ev.xany.window != menu_.window) {
        // With the grab, a press on any other window of ours ends the menu.
        if (ev.type == ButtonPress) {
            Finish(-1);
            return true;
        }
        // Other pointer and key events on our windows are swallowed while the menu is open; the
        // rest, such as Expose, pass on, so those windows can still be redrawn.
        return ev.type == ButtonRelease || ev.type == MotionNotify || ev.type == KeyPress ||
               ev.type == KeyRelease;
    }
    switch (ev.type) {
    case Expose:
        if (ev.xexpose.count == 0)
            DrawMenu();
        break;
    case MotionNotify: {
        const int i = MenuLineAt(ev.xmotion.x, ev.xmotion.y);
        // Redraws only when the line changes, not on every motion. Off the lines i is -1, which
        // clears the highlight.
        if (i != menu_.highlight) {
            menu_.highlight = i;
            DrawMenu();
        }
        break;
    }
    case ButtonPress:
        if (MenuLineAt(ev.xbutton.x, ev.xbutton.y) < 0)
            Finish(-1); // outside: dismissed
        break;
    case ButtonRelease: {
        const int i = MenuLineAt(ev.xbutton.x, ev.xbutton.y);
        // The choice falls on release, so the pointer may slide to another line first. A release
        // on a separator, a grayed line or outside leaves the menu open.
        if (Choosable(i))
            Finish(i);
        break;
    }
    case KeyPress: {
        const KeySym k = XLookupKeysym(&ev.xkey, 0);
        const int n = static_cast<int>(menu_.lines.size());
        if (k == XK_Escape) {
            Finish(-1);
        } else if (k == XK_Return || k == XK_KP_Enter) {
            if (Choosable(menu_.highlight))
                Finish(menu_.highlight);
        } else if (k == XK_Down || k == XK_Up) {
            const int step = k == XK_Down ? 1 : -1;
            int i = menu_.highlight;
            // At most n steps, so the search ends even when no line can be chosen.
            for (int tries = 0; tries < n; ++tries) {
                // Adding n keeps the remainder from going negative. With 4 lines, Down from 3
                // gives 8 % 4 = 0 and Up from 0 gives 3 % 4 = 3. With no highlight (-1), Down
                // gives 0, and Up starts from n instead: 7 % 4 = 3, the last line.
                i = ((i < 0 && step < 0 ? n : i) + step + n) % n;
                if (Choosable(i))
                    break;
            }
            menu_.highlight = i;
            DrawMenu();
        }
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace win32user::x11
