/*
 * Collects one message at a time and unpacks its data, each full group of eight packed bytes
 * giving seven. StartMessage must come first; Append then gathers raw bytes until Begin converts
 * those after the header, and later pieces go straight through Feed. An unfinished group waits in
 * m_group between pieces, so a message may be split anywhere.
 */
#include "midi/SevenBitDecoder.h"

void SevenBitDecoder::Reserve(std::size_t rawBytes, std::size_t decodedBytes) {
    CHfcScopedLock lock(&m_lock);
    m_raw.reserve(rawBytes);
    m_decoded.reserve(decodedBytes);
}

void SevenBitDecoder::StartMessage() {
    CHfcScopedLock lock(&m_lock);
    Reset();
    // Set after Reset, which clears it; without it Append ignores every byte.
    m_inMessage = true;
}

void SevenBitDecoder::Reset() {
    CHfcScopedLock lock(&m_lock);
    m_raw.clear();
    m_decoded.clear();
    m_groupCount = 0;
    m_decoding = false;
    m_received = 0;
    m_expected = 0;
    m_inMessage = false;
    m_discard = false;
}

void SevenBitDecoder::Feed(const std::uint8_t* bytes, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        m_group[m_groupCount++] = bytes[i];
        if (m_groupCount == 8)
            DecodeGroup();
    }
}

void SevenBitDecoder::DecodeGroup() {
    CHfcScopedLock lock(&m_lock);
    const std::uint32_t n = m_groupCount;
    for (std::uint32_t i = 1; i < n; ++i) {
        // Bit i - 1 of the lead byte becomes bit 7 of byte i. Example: lead 0x05 sets it in bytes
        // 1 and 3, turning 0x10 into 0x90. A short group of n bytes yields n - 1.
        m_group[i] |= static_cast<std::uint8_t>((m_group[0] << (8 - i)) & 0x80);
        m_decoded.push_back(m_group[i]);
    }
    m_groupCount = 0;
}

void SevenBitDecoder::Begin(std::uint32_t expected, std::uint32_t headerLength, bool complete) {
    CHfcScopedLock lock(&m_lock);
    if (m_decoding || m_discard)
        return;
    if (m_raw.size() <= headerLength)
        return;
    m_expected = expected;
    m_decoded.clear();
    m_groupCount = 0;
    m_decoding = true;
    // Feed reads from m_raw, so the cut to the header comes last. Example: 20 raw bytes with a
    // 10-byte header feed 10: one group gives 7 bytes and 2 wait, giving 1 more if complete. A
    // lead byte alone carries no data.
    Feed(m_raw.data() + headerLength, static_cast<std::uint32_t>(m_raw.size() - headerLength));
    if (complete && m_groupCount >= 2)
        DecodeGroup();
    m_raw.resize(headerLength);
}

void SevenBitDecoder::DropOversized() {
    // The rest of the message is ignored and its memory given back.
    ++m_dropped;
    m_discard = true;
    m_decoding = false;
    // Swapping frees the memory where clear would keep it; the space from Reserve goes too.
    std::vector<std::uint8_t>().swap(m_raw);
    std::vector<std::uint8_t>().swap(m_decoded);
    m_groupCount = 0;
}

void SevenBitDecoder::Append(const std::uint8_t* bytes, std::uint32_t count, bool complete) {
    CHfcScopedLock lock(&m_lock);
    if (!m_inMessage || m_discard)
        return;
    if (m_decoding) {
        // Checked before storing: a piece that would cross the limit is dropped whole and not
        // added to m_received.
        if (m_decoded.size() + count > kMaxMessageBytes) {
            DropOversized();
            return;
        }
        Feed(bytes, count);
        if (complete && m_groupCount >= 2)
            DecodeGroup();
    } else {
        if (m_raw.size() + count > kMaxMessageBytes) {
            DropOversized();
            return;
        }
        m_raw.insert(m_raw.end(), bytes, bytes + count);
    }
    m_received += count;
}

bool SevenBitDecoder::PeekHeader(std::uint32_t* expected, std::vector<std::uint8_t>* header) {
    CHfcScopedLock lock(&m_lock);
    if (!m_inMessage || !m_decoding || m_discard)
        return false;
    if (expected)
        *expected = m_expected;
    // Begin has cut m_raw back to the header, so this copies nothing else.
    if (header)
        *header = m_raw;
    return true;
}

void SevenBitDecoder::SetDiscard() {
    CHfcScopedLock lock(&m_lock);
    // The bytes collected so far stay, but Append and Begin do nothing more until the flag is
    // cleared.
    m_discard = true;
}

std::vector<std::uint8_t> SevenBitDecoder::Raw() {
    // Each getter locks separately, so two calls may see different states; hold Lock() to read
    // related values together.
    CHfcScopedLock lock(&m_lock);
    return m_raw;
}
std::vector<std::uint8_t> SevenBitDecoder::Decoded() {
    CHfcScopedLock lock(&m_lock);
    return m_decoded;
}
std::uint32_t SevenBitDecoder::Received() {
    CHfcScopedLock lock(&m_lock);
    return m_received;
}
std::uint32_t SevenBitDecoder::Expected() {
    CHfcScopedLock lock(&m_lock);
    return m_expected;
}
bool SevenBitDecoder::InMessage() {
    CHfcScopedLock lock(&m_lock);
    return m_inMessage;
}
bool SevenBitDecoder::Decoding() {
    CHfcScopedLock lock(&m_lock);
    return m_decoding;
}
bool SevenBitDecoder::Discarding() {
    CHfcScopedLock lock(&m_lock);
    return m_discard;
}
std::uint32_t SevenBitDecoder::DroppedCount() {
    CHfcScopedLock lock(&m_lock);
    // Reset leaves this count alone, so it runs on across messages.
    return m_dropped;
}
