// Keeps a connection's errors with it: a handler on the connection's own chain
// of reply handlers sees every error before Xlib hands it to the process-wide
// handler, whether it comes with a reply or with the events.
#include "XUserConnection.h"

#include <map>
#include <mutex>

#include <X11/Xlibint.h> // after the standard headers: it defines min and max

namespace druve_test {

namespace {

struct Guard {
    _XAsyncHandler handler{};
    int lastError = 0;
};

std::mutex gMutex;
std::map<::Display*, Guard*> gGuards;

Bool KeepError(::Display*, xReply* rep, char*, int, XPointer data) {
    if (rep->generic.type != X_Error)
        return False;
    reinterpret_cast<Guard*>(data)->lastError = reinterpret_cast<const xError*>(rep)->errorCode;
    return True;
}

} // namespace

::Display* OpenUserConnection(const std::string& display) {
    ::Display* d = XOpenDisplay(display.c_str());
    if (!d)
        return nullptr;
    auto* guard = new Guard;
    LockDisplay(d);
    guard->handler.next = d->async_handlers;
    guard->handler.handler = KeepError;
    guard->handler.data = reinterpret_cast<XPointer>(guard);
    d->async_handlers = &guard->handler;
    UnlockDisplay(d);
    std::lock_guard<std::mutex> lock(gMutex);
    gGuards[d] = guard;
    return d;
}

void CloseUserConnection(::Display* d) {
    if (!d)
        return;
    Guard* guard = nullptr;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gGuards.find(d);
        if (it != gGuards.end()) {
            guard = it->second;
            gGuards.erase(it);
        }
    }
    // Errors of requests still in flight come in before the guard goes.
    XSync(d, False);
    if (guard) {
        LockDisplay(d);
        DeqAsyncHandler(d, &guard->handler);
        UnlockDisplay(d);
    }
    XCloseDisplay(d);
    delete guard;
}

int TakeUserConnectionError(::Display* d) {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gGuards.find(d);
    if (it == gGuards.end())
        return 0;
    XSync(d, False);
    const int code = it->second->lastError;
    it->second->lastError = 0;
    return code;
}

} // namespace druve_test
