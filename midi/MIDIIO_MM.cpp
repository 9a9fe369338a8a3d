/*
 * Drives the Windows multimedia MIDI ports on top of a pool of prepared buffers, each on a free or
 * a used list. Opening an input queues its buffers, and the driver's callbacks then pass messages
 * and filled buffers to the receiver. A long output message borrows one record, waits for the
 * driver's done callback and puts the record back, or leaves that to the callback after a
 * time-out. Both ports close in one order: reset the device, unprepare the buffers, close the
 * handle.
 */
#include "midi/MIDIIO_MM.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/SharedHelpers.h"
#include "win32/Win32Kernel.h"

// ---- MIDIHeaderPool ----------------------------------------------------------

MIDIHeaderPool::MIDIHeaderPool() {
    InitializeCriticalSection(&m_cs);
}

MIDIHeaderPool::~MIDIHeaderPool() {
    Free();
    DeleteCriticalSection(&m_cs);
}

// Works for either list: the caller passes the ends of the list that r is really on. If r is the
// sole record, both ends become null.
void MIDIHeaderPool::Unlink(Record*& head, Record*& tail, Record* r) {
    if (r->prev)
        r->prev->next = r->next;
    else
        head = r->next;
    if (r->next)
        r->next->prev = r->prev;
    else
        tail = r->prev;
    r->prev = r->next = nullptr;
}

void MIDIHeaderPool::PushBack(Record*& head, Record*& tail, Record* r) {
    r->prev = tail;
    r->next = nullptr;
    if (tail)
        tail->next = r;
    else
        head = r;
    tail = r;
}

// Makes one block of count records, each kHeaderArea bytes plus size bytes of data, and prepares
// the headers for this device. The pool must be empty beforehand, since m_block is overwritten
// without being freed.
bool MIDIHeaderPool::Create(void* handle, bool output, std::uint32_t count, std::uint32_t size) {
    EnterCriticalSection(&m_cs);
    ScopedCriticalSection guard(&m_cs);
    m_handle = handle;
    m_output = output;
    m_count = count;
    m_size = size;
    m_freeHead = m_freeTail = m_usedHead = m_usedTail = nullptr;
    const std::size_t stride = kHeaderArea + size;
    m_block = static_cast<char*>(std::calloc(count, stride));
    // calloc may return null for zero records, which counts as an empty pool and not as a failure.
    if (!m_block && count > 0) {
        m_count = m_size = 0;
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        Record* r = reinterpret_cast<Record*>(m_block + i * stride);
        std::memset(static_cast<void*>(r), 0, kHeaderArea);
        r->header.lpData = r->Data();
        r->header.dwBufferLength = size;
        if (output)
            midiOutPrepareHeader(static_cast<HMIDIOUT>(handle), &r->header, sizeof(MIDIHDR));
        else
            midiInPrepareHeader(static_cast<HMIDIIN>(handle), &r->header, sizeof(MIDIHDR));
        PushBack(m_freeHead, m_freeTail, r);
    }
    return true;
}

// Must run after the driver has returned its buffers but while the device handle is still open,
// because unpreparing needs both. A second call finds no handle and no block to free.
void MIDIHeaderPool::Free() {
    EnterCriticalSection(&m_cs);
    ScopedCriticalSection guard(&m_cs);
    while (m_usedHead) {
        Record* r = m_usedHead;
        Unlink(m_usedHead, m_usedTail, r);
        PushBack(m_freeHead, m_freeTail, r);
    }
    if (m_handle) {
        for (Record* r = m_freeHead; r; r = r->next) {
            if ((r->header.dwFlags & MHDR_PREPARED) == 0)
                continue;
            if (m_output)
                midiOutUnprepareHeader(static_cast<HMIDIOUT>(m_handle), &r->header,
                                       sizeof(MIDIHDR));
            else
                midiInUnprepareHeader(static_cast<HMIDIIN>(m_handle), &r->header, sizeof(MIDIHDR));
        }
    }
    std::free(m_block);
    m_block = nullptr;
    m_handle = nullptr;
    m_output = false;
    m_count = m_size = 0;
    m_freeHead = m_freeTail = m_usedHead = m_usedTail = nullptr;
}

// Hands out the record that has been free longest, as Release adds at the tail. It takes no lock
// itself, so callers hold Lock around it.
MIDIHeaderPool::Record* MIDIHeaderPool::TakeFree() {
    Record* r = m_freeHead;
    if (!r)
        return nullptr;
    Unlink(m_freeHead, m_freeTail, r);
    PushBack(m_usedHead, m_usedTail, r);
    r->abandoned = false;
    r->completed = false;
    r->failed = false;
    return r;
}

// r must be on the used list. dwBufferLength is left as it is, because SendLong sets it anew for
// each message.
void MIDIHeaderPool::Release(Record* r) {
    Unlink(m_usedHead, m_usedTail, r);
    r->header.dwBytesRecorded = 0;
    r->abandoned = false;
    r->completed = false;
    r->failed = false;
    PushBack(m_freeHead, m_freeTail, r);
}

std::uint32_t MIDIHeaderPool::FreeCount() const {
    std::uint32_t n = 0;
    for (Record* r = m_freeHead; r; r = r->next)
        ++n;
    return n;
}

std::uint32_t MIDIHeaderPool::InUseCount() const {
    std::uint32_t n = 0;
    for (Record* r = m_usedHead; r; r = r->next)
        ++n;
    return n;
}

namespace MIDIIO_MM {

// ---- timer resolution ----------------------------------------------------------

namespace {

std::mutex gLiveMutex;
int gLive = 0;
unsigned gPeriod = 0;

// The first port object raises the system timer resolution to the finest period on offer, or to 1
// ms if that cannot be read; later ones only add to the count.
void PortCreated() {
    std::lock_guard<std::mutex> lock(gLiveMutex);
    if (gLive++ == 0) {
        TIMECAPS caps{};
        gPeriod = timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR ? caps.wPeriodMin : 1;
        timeBeginPeriod(gPeriod);
    }
}

void PortDestroyed() {
    std::lock_guard<std::mutex> lock(gLiveMutex);
    if (--gLive == 0) {
        // Must get the same value that timeBeginPeriod got, which is why gPeriod keeps it.
        timeEndPeriod(gPeriod);
        gPeriod = 0;
    }
}

// The description the system gives of a device now: {1, product name, {id}};
// an entry whose capabilities cannot be read gets an empty name.
MidiDeviceDesc InputDesc(UINT id) {
    MIDIINCAPSA caps{};
    MidiDeviceDesc d;
    d.kind = kMidiDeviceKindSystem;
    if (midiInGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR)
        d.name = caps.szPname;
    d.ids.push_back(id);
    return d;
}

MidiDeviceDesc OutputDesc(UINT id) {
    MIDIOUTCAPSA caps{};
    MidiDeviceDesc d;
    d.kind = kMidiDeviceKindSystem;
    if (midiOutGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR)
        d.name = caps.szPname;
    d.ids.push_back(id);
    return d;
}

void MidiInCallback(void*, UINT message, DWORD_PTR instance, DWORD_PTR p1, DWORD_PTR p2) {
    reinterpret_cast<CMIDIInMM*>(instance)->OnMidiInMessage(message, p1, p2);
}

void MidiOutCallback(void*, UINT message, DWORD_PTR instance, DWORD_PTR p1, DWORD_PTR) {
    reinterpret_cast<CMIDIOutMM*>(instance)->OnMidiOutMessage(message, p1);
}

} // namespace

int LivePortObjects() {
    std::lock_guard<std::mutex> lock(gLiveMutex);
    return gLive;
}

unsigned RaisedTimerPeriod() {
    std::lock_guard<std::mutex> lock(gLiveMutex);
    return gPeriod;
}

// ---- CMIDIInMM ---------------------------------------------------------------

CMIDIInMM::CMIDIInMM() {
    PortCreated();
}

CMIDIInMM::~CMIDIInMM() {
    Close();
    m_pool.Free();
    PortDestroyed();
}

void CMIDIInMM::Enumerate(std::vector<MidiDeviceDesc>& list) {
    UINT n = midiInGetNumDevs();
    list.clear();
    for (UINT i = 0; i < n; ++i)
        list.push_back(InputDesc(i));
}

// Opens the first id of desc, queues the buffers and starts input. A failure after midiInOpen goes
// through Close, which takes back buffers and handle.
bool CMIDIInMM::Open(const MidiDeviceDesc* desc, IMIDIInCallback* receiver,
                     std::uint32_t bufferCount, std::uint32_t bufferSize) {
    Close();
    if (!desc || desc->ids.empty())
        return false;
    const UINT id = desc->ids.front();
    // A description made before the device list changed names another device now.
    if (InputDesc(id) != *desc)
        return false;
    HMIDIIN h = nullptr;
    if (midiInOpen(&h, id, reinterpret_cast<DWORD_PTR>(&MidiInCallback),
                   reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR)
        return false;
    m_handle = h;
    if (!m_pool.Create(h, false, bufferCount, bufferSize)) {
        Close();
        return false;
    }
    m_pool.Lock();
    while (MIDIHeaderPool::Record* r = m_pool.TakeFree())
        midiInAddBuffer(h, &r->header, sizeof(MIDIHDR));
    m_pool.Unlock();
    // Receiver and flag are set before midiInStart, since callbacks may arrive on another thread
    // before that call returns.
    m_receiver = receiver;
    m_started = true;
    if (midiInStart(h) != MMSYSERR_NOERROR) {
        Close();
        return false;
    }
    m_startTime = static_cast<std::int64_t>(timeGetTime()) * 1000;
    return true;
}

void CMIDIInMM::Close() {
    // Buffers the reset returns go to the free list, not back to the driver.
    m_started = false;
    HMIDIIN h = m_handle;
    if (h) {
        // The pool lock must not be held here: the reset hands buffers back through
        // OnMidiInMessage, which takes that lock.
        midiInStop(h);
        midiInReset(h);
    }
    m_pool.Free();
    if (h)
        midiInClose(h);
    m_handle = nullptr;
    m_receiver = nullptr;
    m_startTime = 0;
}

bool CMIDIInMM::IsOpen() {
    return m_handle.load() != nullptr;
}

void CMIDIInMM::OnMidiInMessage(UINT message, DWORD_PTR p1, DWORD_PTR p2) {
    // The driver's stamp is in milliseconds since midiInStart: with m_startTime 5000000 and p2 250
    // the message time is 5250000 microseconds.
    const std::int64_t time =
        static_cast<std::int64_t>(static_cast<DWORD>(p2)) * 1000 + m_startTime.load();
    IMIDIInCallback* receiver = m_receiver.load();
    switch (message) {
    case MIM_DATA: {
        // The status byte is lowest: p1 0x00643C90 gives 90 3C 64, a note on of three bytes.
        std::uint8_t bytes[4] = {static_cast<std::uint8_t>(p1), static_cast<std::uint8_t>(p1 >> 8),
                                 static_cast<std::uint8_t>(p1 >> 16),
                                 static_cast<std::uint8_t>(p1 >> 24)};
        int length = GetMidiMessageLength(bytes[0]);
        if (length > 0 && receiver)
            receiver->OnShortMessage(this, time, bytes, static_cast<std::uint32_t>(length));
        break;
    }
    case MIM_LONGDATA: {
        auto* header = reinterpret_cast<MIDIHDR*>(p1);
        if (header->dwBytesRecorded > 0 && receiver)
            receiver->OnLongMessage(this, time,
                                    reinterpret_cast<const std::uint8_t*>(header->lpData),
                                    header->dwBytesRecorded);
        if (m_started && receiver) {
            receiver->OnBufferDone(this, m_handle, header);
        } else {
            m_pool.Lock();
            m_pool.Release(MIDIHeaderPool::FromHeader(header));
            m_pool.Unlock();
        }
        break;
    }
    case MIM_LONGERROR: {
        auto* header = reinterpret_cast<MIDIHDR*>(p1);
        if (m_started) {
            midiInAddBuffer(m_handle, header, sizeof(MIDIHDR));
        } else {
            m_pool.Lock();
            m_pool.Release(MIDIHeaderPool::FromHeader(header));
            m_pool.Unlock();
        }
        break;
    }
    default:
        break;
    }
}

// ---- CMIDIOutMM ----------------------------------------------------------------

CMIDIOutMM::CMIDIOutMM() {
    PortCreated();
}

CMIDIOutMM::~CMIDIOutMM() {
    Close();
    m_pool.Free();
    PortDestroyed();
}

void CMIDIOutMM::Enumerate(std::vector<MidiDeviceDesc>& list) {
    UINT n = midiOutGetNumDevs();
    list.clear();
    for (UINT i = 0; i < n; ++i)
        list.push_back(OutputDesc(i));
}

bool CMIDIOutMM::Open(const MidiDeviceDesc* desc, std::uint32_t bufferCount,
                      std::uint32_t bufferSize) {
    Close();
    if (!desc || desc->ids.empty())
        return false;
    const UINT id = desc->ids.front();
    if (OutputDesc(id) != *desc)
        return false;
    m_doneEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HMIDIOUT h = nullptr;
    if (!m_doneEvent ||
        midiOutOpen(&h, id, reinterpret_cast<DWORD_PTR>(&MidiOutCallback),
                    reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        Close();
        return false;
    }
    m_handle = h;
    if (!m_pool.Create(h, true, bufferCount, bufferSize)) {
        Close();
        return false;
    }
    return true;
}

void CMIDIOutMM::Close() {
    HMIDIOUT h = m_handle;
    if (h) {
        // Returns every buffer the driver still holds, abandoned ones included.
        midiOutReset(h);
        // Lets the device finish what it is playing.
        Sleep(100);
        m_pool.Free();
        // The device itself is closed too, so another program may open it.
        midiOutClose(h);
        m_handle = nullptr;
    }
    // Outside the handle test, so that an event left by a failed midiOutOpen is closed as well.
    CloseAndClearHandle(m_doneEvent);
}

bool CMIDIOutMM::IsOpen() {
    return m_handle.load() != nullptr;
}

bool CMIDIOutMM::SendShort(const std::uint8_t* bytes, std::uint32_t length) {
    HMIDIOUT h = m_handle;
    if (!h || !bytes || length == 0)
        return false;
    // Packs the first byte lowest, as midiOutShortMsg expects: 90 3C 64 becomes 0x00643C90. Bytes
    // past the fourth do not fit and are ignored.
    DWORD word = 0;
    for (std::uint32_t i = 0; i < length && i < 4; ++i)
        word |= static_cast<DWORD>(bytes[i]) << (8 * i);
    return midiOutShortMsg(h, word) == MMSYSERR_NOERROR;
}

// Blocks until the driver reports the message done or timeoutMs runs out. The port has one
// m_waiting and one event, so only one call may run at a time. A message longer than a pool
// buffer, or no free record, gives false at once.
bool CMIDIOutMM::SendLong(const std::uint8_t* data, std::uint32_t length, std::uint32_t timeoutMs) {
    HMIDIOUT h = m_handle;
    if (!h || !data || length == 0)
        return false;
    m_pool.Lock();
    if (length > m_pool.Size()) {
        m_pool.Unlock();
        return false;
    }
    MIDIHeaderPool::Record* r = m_pool.TakeFree();
    if (r)
        m_waiting = &r->header;
    m_pool.Unlock();
    if (!r)
        return false;

    std::memcpy(r->header.lpData, data, length);
    r->header.dwBytesRecorded = length;
    r->header.dwBufferLength = length;
    // Clears a signal left over when an earlier send timed out just before its done callback set
    // the event; this wait would otherwise end early.
    ResetEvent(m_doneEvent);
    bool ok = false;
    // Called without the pool lock, which the done callback needs before it can set the event.
    bool queued = midiOutLongMsg(h, &r->header, sizeof(MIDIHDR)) == MMSYSERR_NOERROR;
    if (queued)
        ok = WaitForSingleObject(m_doneEvent, timeoutMs) == WAIT_OBJECT_0;

    m_pool.Lock();
    m_waiting = nullptr;
    // Done is not delivered: a buffer the device refused is a failed send.
    if (ok && r->failed)
        ok = false;
    // The record is released if the driver never took it or has finished with it; completed also
    // covers a failed send and a done callback that came between the time-out and this lock.
    if (!queued || ok || r->completed) {
        m_pool.Release(r);
    } else {
        // The driver still owns the buffer: it must not be handed out again
        // until the driver reports it done.
        r->abandoned = true;
    }
    m_pool.Unlock();
    return ok;
}

// The reset makes the driver return its buffers as done, which ends the wait of a SendLong on
// another thread.
void CMIDIOutMM::Abort() {
    if (HMIDIOUT h = m_handle)
        midiOutReset(h);
}

// The counterpart of SendLong: after a time-out has marked the record abandoned, this callback
// releases it; otherwise it notes the outcome and leaves the release to SendLong.
void CMIDIOutMM::OnMidiOutMessage(UINT message, DWORD_PTR p1) {
    if (message != MOM_DONE)
        return;
    auto* header = reinterpret_cast<MIDIHDR*>(p1);
    m_pool.Lock();
    MIDIHeaderPool::Record* r = MIDIHeaderPool::FromHeader(header);
    if (r->abandoned) {
        m_pool.Release(r);
    } else {
        r->completed = true;
        r->failed = (header->dwFlags & MHDR_FAILED) != 0;
        // Set under the lock, so SendLong, once awake, reads completed and failed only after both
        // are written.
        if (header == m_waiting)
            SetEvent(m_doneEvent);
    }
    m_pool.Unlock();
}

} // namespace MIDIIO_MM

// Null when memory runs out. The port starts closed, but the object already counts towards the
// raised timer resolution.
IMIDIIn* CreateMIDIInMM() {
    return new (std::nothrow) MIDIIO_MM::CMIDIInMM();
}
IMIDIOut* CreateMIDIOutMM() {
    return new (std::nothrow) MIDIIO_MM::CMIDIOutMM();
}
