// Stand-ins for the bulk transfers and the option information until they are
// built: each answers a failure without sending anything, so the connection
// and the commands that call them end cleanly. The blocking pause is a plain
// Sleep unless a test puts its own.
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"

namespace W35807 {

RemoteResult CRemoteSynthImpl::TransmitAll(std::uint8_t*, const char*, bool, bool) {
    return kRemoteFailed;
}

RemoteResult CRemoteSynthImpl::TransmitFiltered(std::uint8_t*, const char*, bool) {
    return kRemoteFailed;
}

RemoteResult CRemoteSynthImpl::ReceiveAll(const char*, std::int32_t*, bool) {
    return kRemoteFailed;
}

RemoteResult CRemoteSynthImpl::SyncPCMOptionInfo() {
    return kRemoteFailed;
}

void CRemoteSynthImpl::BlockingPause(std::uint32_t milliseconds) {
    if (m_blockingPause)
        m_blockingPause(milliseconds);
    else
        Sleep(milliseconds);
}

} // namespace W35807
