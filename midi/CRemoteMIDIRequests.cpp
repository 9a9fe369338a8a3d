// Transactions, requests, dumps and the port-opening operations. Until the
// transaction layer is in place each of them answers as on a link that is not
// open: kRemoteFailed (false for the opening operations), nothing sent.
#include "midi/CRemoteMIDIImpl.h"

RemoteResult CRemoteMIDIImpl::Pause(std::uint32_t) {
    return kRemoteFailed;
}
bool CRemoteMIDIImpl::OpenPortsEx(W35807::IRemoteMIDICallback*, bool, std::string, std::string) {
    return false;
}
bool CRemoteMIDIImpl::OpenPorts(W35807::IRemoteMIDICallback*, bool, std::string) {
    return false;
}
bool CRemoteMIDIImpl::SearchDevice(W35807::IRemoteMIDICallback*, bool) {
    return false;
}
RemoteResult CRemoteMIDIImpl::RequestMode() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestCurrentProgram() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestProgramDump(std::int32_t, std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestCurrentCombi() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestCombiDump(std::int32_t, std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestCurrentMulti() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestMultiDump(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestSeq(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestGlobalDump() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestDrumKitDump(std::int32_t, std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestArpPatternDump(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestDump08(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestDump09(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestStatus(std::int32_t, bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestFavoritesDump(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestInfo() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestInfo14(std::int32_t, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::RequestInfo15(std::int32_t, std::int32_t, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::StoreRequest(std::int32_t, std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::StoreRequest2(std::int32_t, std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::WriteRequest(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::WriteRequest01(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::WriteRequest02() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::WriteRequest04() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::WriteRequest17() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::WriteFavoritesRequest(bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendCurrentProgram(const std::uint8_t*, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendProgramDump(std::int32_t, std::int32_t, const std::uint8_t*,
                                              std::uint32_t, bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendCurrentCombi(const std::uint8_t*, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendCombiDump(std::int32_t, std::int32_t, const std::uint8_t*,
                                            std::uint32_t, bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendCurrentMulti(const std::uint8_t*, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendSeq(std::int32_t, const std::uint8_t*, std::uint32_t,
                                      const std::uint8_t*, std::uint32_t, const std::uint8_t*,
                                      std::uint32_t, bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendMultiDump(std::int32_t, const std::uint8_t*, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendDump08(std::int32_t, const std::uint8_t*, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendDump09(std::int32_t, const std::uint8_t*, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::EraseSeq(std::int32_t, const std::uint8_t*) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendGlobalDump(const std::uint8_t*, std::uint32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendDrumKitDump(std::int32_t, std::int32_t, const std::uint8_t*,
                                              std::uint32_t, bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendDump(std::int32_t, const std::uint8_t*, std::uint32_t, bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendFavoritesDump(std::int32_t, const std::uint8_t*, std::uint32_t,
                                                bool) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendMasterVolume(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendGMSystemOn() {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendModeChange(std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendParameterChange(std::int32_t, std::int32_t, std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendDrumKitParameterChange(std::int32_t, std::int32_t, std::int32_t,
                                                         std::int32_t) {
    return kRemoteFailed;
}
RemoteResult CRemoteMIDIImpl::SendArpPatternParameterChange(std::int32_t, std::int32_t,
                                                            std::int32_t, std::int32_t,
                                                            std::int32_t) {
    return kRemoteFailed;
}

DWORD CRemoteMIDIImpl::Run() {
    return 0;
}

void CRemoteMIDIImpl::OnAsyncDispatch(DWORD, DWORD) {}
