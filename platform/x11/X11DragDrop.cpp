// Files dropped on our surfaces from other clients (the X drag-and-drop
// protocol, version 5): the offer, the file list, and our answers.
#include <X11/Xatom.h>

#include <algorithm>
#include <cctype>

#include "X11Display.h"
#include "win32/UserInternal.h"
#include "win32/Win32Ole.h"

namespace win32user::x11 {

// Answers the drag's source with a status or, when finished is set, the closing message. It takes
// m_ itself, so code already running under that lock, such as DndEvent, must queue it as a
// delivery instead of calling it. A reply for a root the current drag is not over is dropped.
void X11Display::DragReply(HWND root, DWORD effect, bool finished) {
    std::lock_guard<std::mutex> lock(m_);
    if (dead_)
        return;
    Surface* s = Find(root);
    if (!s || !dnd_.source || dnd_.root != root)
        return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = dnd_.source;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(s->window);
    // One action is named even if several effect bits are set, copy before move before link: copy
    // and move together answer XdndActionCopy.
    const long action = static_cast<long>(effect & DROPEFFECT_COPY   ? atoms_[kActionCopy]
                                          : effect & DROPEFFECT_MOVE ? atoms_[kActionMove]
                                          : effect & DROPEFFECT_LINK ? atoms_[kActionLink]
                                                                     : None);
    if (finished) {
        ev.xclient.message_type = atoms_[kFinished];
        ev.xclient.data.l[1] = effect ? 1 : 0;
        ev.xclient.data.l[2] = action;
        // The drag ends here. The source's window is already in ev, so the send below still
        // reaches it after the reset.
        dnd_ = DndState{};
    } else {
        ev.xclient.message_type = atoms_[kStatus];
        ev.xclient.data.l[1] = effect ? 1 : 0; // no rectangle: positions keep coming
        ev.xclient.data.l[4] = action;
    }
    XSendEvent(dpy_, ev.xclient.window, False, NoEventMask, &ev);
    XFlush(dpy_);
}

std::string X11Display::PercentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must be present: "a%20b" gives "a b", while a trailing "%2" is copied as it
        // stands. The casts keep bytes above 127 from reaching isxdigit as negative values.
        if (s[i] == '%' && i + 2 < s.size() &&
            std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Local paths of a text/uri-list: file URIs only, comments skipped.
std::vector<std::string> X11Display::FilesOf(const std::string& list) {
    std::vector<std::string> files;
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t end = list.find('\n', at);
        if (end == std::string::npos)
            end = list.size();
        std::string line = list.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#' || line.compare(0, 7, "file://") != 0)
            continue;
        const std::size_t path = line.find('/', 7); // after an optional host name
        if (path != std::string::npos)
            files.push_back(PercentDecoded(line.substr(path)));
    }
    return files;
}

// Runs under m_, called from Translate: it updates dnd_ and queues the window layer's part in out,
// which Pump runs once the lock is released.
void X11Display::DndEvent(const XClientMessageEvent& c, HWND root, const Surface& s,
                          std::vector<std::function<void()>>& out) {
    const Atom type = c.message_type;
    const ::Window source = static_cast<::Window>(c.data.l[0]);
    if (type == atoms_[kEnter]) {
        dnd_ = DndState{};
        dnd_.source = source;
        dnd_.root = root;
        std::vector<Atom> offered;
        // Bit 0 set means the types are in a property on the source's window; otherwise up to
        // three are in the message itself. If the property can't be read, offered stays empty and
        // the drag counts as one without files.
        if (c.data.l[1] & 1) {
            Atom actual;
            int format;
            unsigned long n = 0, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(dpy_, source, atoms_[kTypeList], 0, 64, False, XA_ATOM, &actual,
                                   &format, &n, &after, &data) == Success &&
                data) {
                const Atom* list = reinterpret_cast<const Atom*>(data);
                offered.assign(list, list + n);
                XFree(data);
            }
        } else {
            for (int i = 2; i < 5; ++i)
                offered.push_back(static_cast<Atom>(c.data.l[i]));
        }
        dnd_.offersFiles =
            std::find(offered.begin(), offered.end(), atoms_[kUriList]) != offered.end();
        return;
    }
    // After a leave or a finished reply the stored source is 0, so late messages of that drag stop
    // here.
    if (source != dnd_.source || dnd_.root != root)
        return;
    if (type == atoms_[kPosition]) {
        // The root position is packed as x in the high 16 bits and y in the low 16: 0x006400C8 is
        // (100, 200).
        dnd_.screen = POINT{static_cast<LONG>((c.data.l[2] >> 16) & 0xFFFF),
                            static_cast<LONG>(c.data.l[2] & 0xFFFF)};
        if (!dnd_.offersFiles) {
            out.push_back([root] { TheDisplay().DragReply(root, DROPEFFECT_NONE, false); });
        } else if (dnd_.fetched) {
            const POINT at = dnd_.screen;
            // Copied because the delivery runs without m_, when dnd_ may already have changed.
            std::vector<std::string> files = dnd_.files;
            out.push_back([root, at, files] { DeliverDragOver(root, at, files); });
        } else if (!dnd_.requested) {
            // The files arrive with SelectionNotify; the answer waits for them.
            dnd_.requested = true;
            XConvertSelection(dpy_, atoms_[kSelection], atoms_[kUriList], atoms_[kProperty],
                              s.window, static_cast<Time>(c.data.l[3]));
        }
    } else if (type == atoms_[kLeave]) {
        // Clearing requested also makes DndSelection ignore a file list that arrives after the
        // leave.
        dnd_ = DndState{};
        out.push_back([root] { DeliverDragLeave(root); });
    } else if (type == atoms_[kDrop]) {
        if (dnd_.fetched) {
            const POINT at = dnd_.screen;
            out.push_back([root, at] { DeliverDrop(root, at); });
        } else if (dnd_.requested) {
            // The drop overtook the file list; DndSelection delivers it when the list comes.
            dnd_.dropPending = true;
        } else {
            out.push_back([root] { TheDisplay().DragReply(root, DROPEFFECT_NONE, true); });
        }
    }
}

void X11Display::DndSelection(const XSelectionEvent& e, HWND root,
                              std::vector<std::function<void()>>& out) {
    if (!dnd_.requested || dnd_.root != root || e.property != atoms_[kProperty])
        return;
    Atom actual;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    std::string list;
    // Passing True deletes the property once it is read to its end. The length counts 32-bit
    // units, so up to 4 MiB is taken.
    if (XGetWindowProperty(dpy_, e.requestor, atoms_[kProperty], 0, 1 << 20, True, AnyPropertyType,
                           &actual, &format, &n, &after, &data) == Success &&
        data) {
        list.assign(reinterpret_cast<const char*>(data), n);
        XFree(data);
    }
    // A failed read leaves an empty list, which still counts as fetched, so a waiting drop is not
    // held up.
    dnd_.files = FilesOf(list);
    dnd_.fetched = true;
    const POINT at = dnd_.screen;
    std::vector<std::string> files = dnd_.files;
    // Uses the latest position, since moves made during the wait updated only dnd_.screen. The
    // drag-over is queued ahead of a pending drop, and Pump keeps that order.
    out.push_back([root, at, files] { DeliverDragOver(root, at, files); });
    if (dnd_.dropPending)
        out.push_back([root, at] { DeliverDrop(root, at); });
}

} // namespace win32user::x11
