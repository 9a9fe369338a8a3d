// The receive state of the link: the system-exclusive message being received,
// first collected raw; once the receive side has recognised a dump header it
// switches to decoding the packed data after the header.
//
// Every operation takes the decoder's own lock, so the input callback thread
// and the thread that closes the link may both use it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/CHfcCriticalSection.h"

class SevenBitDecoder {
public:
    // Messages longer than this (raw or decoded) are dropped and counted: the
    // largest message the instrument sends is 648535 bytes on the wire.
    static constexpr std::uint32_t kMaxMessageBytes = 1u << 20;

    SevenBitDecoder() = default;

    // Space for the usual sizes, reserved once when the ports open.
    void Reserve(std::size_t rawBytes, std::size_t decodedBytes);

    // An F0 was seen: the state is emptied and a new message begins.
    void StartMessage();
    // Empties everything, in-message and discard flags included.
    void Reset();

    // Switches the current message to decoding: the raw bytes after the first
    // headerLength become packed input and the raw bytes are cut back to the
    // header. Nothing happens while decoding or discarding, or when the raw bytes
    // are not longer than the header.
    void Begin(std::uint32_t expected, std::uint32_t headerLength, bool complete);
    // Bytes of the current message (not the F0's search, not the F7); complete
    // when the message's F7 follows them.
    void Append(const std::uint8_t* bytes, std::uint32_t count, bool complete);
    // Decodes the collected group into the decoded bytes.
    void DecodeGroup();
    // A copy of the header of a message being decoded; false otherwise.
    bool PeekHeader(std::uint32_t* expected, std::vector<std::uint8_t>* header);

    // The rest of the current message is ignored (after a cancel); cleared by the next F0.
    void SetDiscard();

    // Snapshots, under the lock.
    std::vector<std::uint8_t> Raw();
    std::vector<std::uint8_t> Decoded();
    std::uint32_t Received();
    std::uint32_t Expected();
    bool InMessage();
    bool Decoding();
    bool Discarding();
    // Messages dropped for being longer than kMaxMessageBytes.
    std::uint32_t DroppedCount();

    // Direct access for the receive side while it holds the lock.
    CHfcCriticalSection& Lock() { return m_lock; }
    const std::vector<std::uint8_t>& RawLocked() const { return m_raw; }
    const std::vector<std::uint8_t>& DecodedLocked() const { return m_decoded; }

private:
    void Feed(const std::uint8_t* bytes, std::uint32_t count);
    void DropOversized();

    CHfcCriticalSection m_lock;
    std::vector<std::uint8_t> m_raw;
    std::vector<std::uint8_t> m_decoded;
    std::uint8_t m_group[8] = {};
    std::uint32_t m_groupCount = 0;
    bool m_decoding = false;
    std::uint32_t m_received = 0;
    std::uint32_t m_expected = 0;
    bool m_inMessage = false;
    bool m_discard = false;
    std::uint32_t m_dropped = 0;
};
