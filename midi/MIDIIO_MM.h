// The ports over the multimedia MIDI functions.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/CHfcCriticalSection.h"
#include "midi/MIDIPorts.h"
#include "win32/Win32Kernel.h"

// A fixed pool of prepared system buffers of one port. Records are handed out
// from the free list and kept on the in-use list while the driver or the
// receiver holds them.
class MIDIHeaderPool {
public:
    struct Record {
        MIDIHDR header;
        Record* prev;
        Record* next;
        // Output: the sender stopped waiting for it (time-out) while the driver
        // still held it; it returns to the free list when the driver is done.
        bool abandoned;
        // Output: the driver reported it done.
        bool completed;
        // The driver reported the buffer done but could not send it.
        bool failed;
        char* Data() { return reinterpret_cast<char*>(this) + kHeaderArea; }
    };
    static constexpr std::size_t kHeaderArea = (sizeof(Record) + 15) & ~std::size_t(15);

    MIDIHeaderPool();
    ~MIDIHeaderPool();
    MIDIHeaderPool(const MIDIHeaderPool&) = delete;
    MIDIHeaderPool& operator=(const MIDIHeaderPool&) = delete;

    // Allocates count records of size data bytes and prepares each with the
    // system for handle; false when memory cannot be had.
    bool Create(void* handle, bool output, std::uint32_t count, std::uint32_t size);
    // Moves every record to the free list, unprepares them and frees the block.
    void Free();

    // Under Lock(): the first free record, moved to the in-use list; null when none is free.
    Record* TakeFree();
    // Under Lock(): back to the free list with 0 bytes recorded.
    void Release(Record* record);
    static Record* FromHeader(MIDIHDR* header) { return reinterpret_cast<Record*>(header); }

    void Lock() { EnterCriticalSection(&m_cs); }
    void Unlock() { LeaveCriticalSection(&m_cs); }

    std::uint32_t Count() const { return m_count; }
    std::uint32_t Size() const { return m_size; }
    // Under Lock(): records on each list.
    std::uint32_t FreeCount() const;
    std::uint32_t InUseCount() const;

private:
    static void Unlink(Record*& head, Record*& tail, Record* r);
    static void PushBack(Record*& head, Record*& tail, Record* r);

    CRITICAL_SECTION m_cs;
    void* m_handle = nullptr;
    bool m_output = false;
    std::uint32_t m_count = 0;
    std::uint32_t m_size = 0;
    char* m_block = nullptr;
    Record* m_freeHead = nullptr;
    Record* m_freeTail = nullptr;
    Record* m_usedHead = nullptr;
    Record* m_usedTail = nullptr;
};

namespace MIDIIO_MM {

class CMIDIInMM final : public IMIDIIn {
public:
    CMIDIInMM();
    ~CMIDIInMM() override;

    void Enumerate(std::vector<MidiDeviceDesc>& list) override;
    bool Open(const MidiDeviceDesc* desc, IMIDIInCallback* receiver, std::uint32_t bufferCount,
              std::uint32_t bufferSize) override;
    void Close() override;
    bool IsOpen() override;

    // The system's message for this port, on the driver thread.
    void OnMidiInMessage(UINT message, DWORD_PTR param1, DWORD_PTR param2);

    MIDIHeaderPool& Pool() { return m_pool; }

private:
    std::atomic<HMIDIIN> m_handle{nullptr};
    MIDIHeaderPool m_pool;
    std::atomic<IMIDIInCallback*> m_receiver{nullptr};
    std::atomic<bool> m_started{false};
    std::atomic<std::int64_t> m_startTime{0};
};

class CMIDIOutMM final : public IMIDIOut {
public:
    CMIDIOutMM();
    ~CMIDIOutMM() override;

    void Enumerate(std::vector<MidiDeviceDesc>& list) override;
    bool Open(const MidiDeviceDesc* desc, std::uint32_t bufferCount,
              std::uint32_t bufferSize) override;
    void Close() override;
    bool IsOpen() override;
    bool SendShort(const std::uint8_t* bytes, std::uint32_t length) override;
    bool SendLong(const std::uint8_t* data, std::uint32_t length, std::uint32_t timeoutMs) override;
    void Abort() override;

    // The system's message for this port, on the driver thread.
    void OnMidiOutMessage(UINT message, DWORD_PTR param1);

    MIDIHeaderPool& Pool() { return m_pool; }

private:
    std::atomic<HMIDIOUT> m_handle{nullptr};
    MIDIHeaderPool m_pool;
    HANDLE m_doneEvent = nullptr;
    MIDIHDR* m_waiting = nullptr; // under the pool lock: the buffer SendLong waits for
};

// Port objects alive, and the timer period raised for them (0 while none is alive).
int LivePortObjects();
unsigned RaisedTimerPeriod();

} // namespace MIDIIO_MM
