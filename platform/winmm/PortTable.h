// Private to the MIDI layer: the open ports of one direction behind their
// handles, and the calls that input and output ports answer alike (device
// capabilities, open, header preparation), written once for both.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "WinMM.h"
#include "WinMMPorts.h"

namespace winmm_detail {

// The lock of a port. It also guards the flags of every header handed to the
// port: a header the driver thread may hold is only changed under it.
class PortLock {
public:
    bool IsQueued(MIDIHDR* header) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return (header->dwFlags & MHDR_INQUEUE) != 0;
    }

    void SetPrepared(MIDIHDR* header, bool prepared) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (prepared)
            header->dwFlags = (header->dwFlags | MHDR_PREPARED) & ~MHDR_DONE;
        else
            header->dwFlags &= ~MHDR_PREPARED;
    }

protected:
    std::mutex m_mutex;
};

// Open ports by handle. Handles count up from a value far from small integers
// and are never reused, so a stale handle is always refused.
template <typename Handle, typename Port> class PortTable {
public:
    explicit PortTable(std::uintptr_t firstHandle) : m_lastHandle(firstHandle) {}

    std::shared_ptr<Port> Find(Handle handle) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_ports.find(handle);
        return it == m_ports.end() ? nullptr : it->second;
    }

    Handle NewHandle() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastHandle += 0x10;
        return reinterpret_cast<Handle>(m_lastHandle);
    }

    void Add(Handle handle, std::shared_ptr<Port> port) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ports[handle] = std::move(port);
    }

    // Answers call(port) with the table locked, so that the port cannot be
    // closed while the call runs; MMSYSERR_INVALHANDLE for a handle that is
    // not an open port.
    template <typename Call> MMRESULT WithPortLocked(Handle handle, Call call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_ports.find(handle);
        if (it == m_ports.end())
            return MMSYSERR_INVALHANDLE;
        return call(*it->second);
    }

    // Takes the port out of the table and shuts it down, unless refuse(port)
    // answers an error first (checked under the table lock).
    template <typename Refuse> MMRESULT Close(Handle handle, Refuse refuse) {
        std::shared_ptr<Port> port;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_ports.find(handle);
            if (it == m_ports.end())
                return MMSYSERR_INVALHANDLE;
            if (MMRESULT refused = refuse(*it->second))
                return refused;
            port = it->second;
            m_ports.erase(it);
        }
        port->Shutdown();
        return MMSYSERR_NOERROR;
    }

private:
    std::mutex m_mutex;
    std::map<Handle, std::shared_ptr<Port>> m_ports;
    std::uintptr_t m_lastHandle;
};

// The capabilities both directions share: manufacturer and product (the
// maker's ids with instrumentProduct for the instrument's own ports, none for
// others), driver version and the device's name as the system lists it.
// Device is read from list() only once the arguments have been checked.
template <typename Caps, typename Device>
MMRESULT FillDeviceCaps(std::vector<std::shared_ptr<Device>> (*list)(), UINT_PTR deviceId,
                        Caps* caps, UINT capsSize, WORD instrumentProduct) {
    if (!caps || capsSize < sizeof(Caps))
        return MMSYSERR_INVALPARAM;
    auto devices = list();
    if (deviceId >= devices.size())
        return MMSYSERR_BADDEVICEID;
    std::memset(caps, 0, sizeof *caps);
    if (devices[deviceId]->IsInstrument()) {
        caps->wMid = kMakerManufacturerId;
        caps->wPid = instrumentProduct;
    } else {
        caps->wMid = 0xFF;
    }
    caps->vDriverVersion = 0x0100;
    std::string name = devices[deviceId]->Name();
    std::strncpy(caps->szPname, name.c_str(), MAXPNAMELEN - 1);
    return MMSYSERR_NOERROR;
}

// Opens device deviceId of list() as a Port under a new handle of table.
// Port is built from (device, callback or nullptr, instance) and opened with
// Open(handle); a port that cannot open is dropped and the device reported busy.
template <typename Handle, typename Port, typename Device>
MMRESULT OpenPort(PortTable<Handle, Port>& table, std::vector<std::shared_ptr<Device>> (*list)(),
                  Handle* handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance,
                  DWORD flags) {
    if (!handle)
        return MMSYSERR_INVALPARAM;
    *handle = nullptr;
    if (flags != CALLBACK_FUNCTION && flags != CALLBACK_NULL)
        return MMSYSERR_INVALFLAG;
    auto devices = list();
    if (deviceId >= devices.size())
        return MMSYSERR_BADDEVICEID;
    auto port = std::make_shared<Port>(
        devices[deviceId],
        flags == CALLBACK_FUNCTION ? reinterpret_cast<MIDICALLBACK>(callback) : nullptr, instance);
    const Handle h = table.NewHandle();
    if (!port->Open(h))
        return MMSYSERR_ALLOCATED;
    table.Add(h, port);
    *handle = h;
    return MMSYSERR_NOERROR;
}

// Marks a header prepared, or unprepared unless the port still holds it.
template <typename Handle, typename Port>
MMRESULT SetHeaderPrepared(PortTable<Handle, Port>& table, Handle handle, MIDIHDR* header,
                           UINT headerSize, bool prepared) {
    if (!header || headerSize < sizeof(MIDIHDR))
        return MMSYSERR_INVALPARAM;
    auto port = table.Find(handle);
    if (!port)
        return MMSYSERR_INVALHANDLE;
    if (!prepared && port->IsQueued(header))
        return MIDIERR_STILLPLAYING;
    port->SetPrepared(header, prepared);
    return MMSYSERR_NOERROR;
}

} // namespace winmm_detail
