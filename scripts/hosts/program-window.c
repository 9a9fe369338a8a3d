/* Waits on the X display in $DISPLAY for the standalone program's window (class
 * "MainFrame:DRUVE") to show the plug-in's editor (a mapped 822 x 600 child),
 * prints the window's title and closes it the way a window manager does
 * (WM_DELETE_WINDOW). Usage: program-window <seconds>
 * Exit status: 0 the editor was shown and the close was sent; 1 it was not. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

static Window find_program(Display *dpy) {
    Window root, parent, *children = NULL, found = 0;
    unsigned count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XClassHint hint = {0};
        if (!XGetClassHint(dpy, children[i], &hint))
            continue;
        if (hint.res_class && strcasecmp(hint.res_class, "MainFrame:DRUVE") == 0)
            found = children[i];
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XFree(children);
    return found;
}

static int shows_editor(Display *dpy, Window window) {
    Window root, parent, *children = NULL;
    unsigned count = 0;
    int found = 0;
    if (!XQueryTree(dpy, window, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes wa;
        found = XGetWindowAttributes(dpy, children[i], &wa) && wa.map_state == IsViewable &&
                wa.width == 822 && wa.height == 600;
    }
    XFree(children);
    return found;
}

int main(int argc, char **argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 60;
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "program-window: no X display\n");
        return 1;
    }
    const time_t end = time(NULL) + seconds;
    Window window = 0;
    while (time(NULL) < end) {
        window = find_program(dpy);
        if (window && shows_editor(dpy, window))
            break;
        window = 0;
        usleep(100000);
    }
    if (!window) {
        fprintf(stderr, "program-window: no program window with the editor in %d s\n", seconds);
        return 1;
    }
    char *name = NULL;
    if (XFetchName(dpy, window, &name) && name) {
        printf("program-window: \"%s\" shows the editor\n", name);
        XFree(name);
    }
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, window, False, NoEventMask, &e);
    XCloseDisplay(dpy);
    return 0;
}
