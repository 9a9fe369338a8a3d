// The state chunks: the whole model (bank chunk) or the current item of the
// current mode (program chunk) as a data file of the system's own format.
#include <istream>
#include <mutex>
#include <new>
#include <ostream>
#include <vector>

#include "W35807Vst.h"
#include "plugin/ChunkStreams.h"

namespace {

// The data-file type of a chunk.
std::int32_t ChunkType(bool isPreset, std::int32_t editorMode) {
    if (!isPreset)
        return 2;
    switch (editorMode) {
    case 0:
        return 9;
    case 2:
        return 8;
    case 4:
        return 10;
    case 8:
        return 24;
    default:
        return 0;
    }
}

} // namespace

std::int32_t W35807Vst::getChunk(void** data, bool isPreset) {
    if (data)
        *data = nullptr;
    W35807::IRemoteSynth* synth = data ? EnsureSynth() : nullptr;
    if (!synth)
        return 0;
    // Hosts of the table call setProgram after saving a chunk, whatever
    // became of it.
    m_skipAfterGetChunk = m_afterGetChunkCount;
    try {
        std::vector<char> buffer(kChunkStreamSize, 0);
        FixedOutBuf stream(buffer.data(), buffer.size());
        std::ostream out(&stream);
        const bool ok = synth->SaveToStream(out, ChunkType(isPreset, synth->GetMode()), 0);
        const std::size_t length = stream.Position();
        // A writer that failed, or ran out of room, gives no chunk: the host
        // must not store a truncated state as if it were whole.
        if (!ok || !out.good() || length == 0)
            return 0;
        std::lock_guard<std::mutex> lock(m_chunkLock);
        std::vector<std::uint8_t>& kept = isPreset ? m_programChunk : m_bankChunk;
        kept.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
        *data = kept.data();
        return static_cast<std::int32_t>(length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

std::int32_t W35807Vst::setChunk(void* data, std::int32_t byteSize, bool isPreset) {
    W35807::IRemoteSynth* synth = data && byteSize >= 0 ? EnsureSynth() : nullptr;
    if (!synth)
        return 0;
    // A chunk that comes while the instrument connects would race the
    // connection's own filling and receiving of the model: the connection is
    // given up (the ports closed), the chunk loads into the model of an
    // unconnected instrument, and a new connection sends it over.
    const bool restart = !m_events.IsEventThread() && CancelConnection(false);
    if (restart)
        m_events.RunSync([synth] {
            try {
                synth->Disconnect();
            } catch (...) {
            }
        });
    bool loaded = false;
    try {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // The load reads a copy of its own: another host thread may hand
        // over a chunk meanwhile.
        const std::vector<std::uint8_t> chunk(bytes, bytes + byteSize);
        {
            std::lock_guard<std::mutex> lock(m_chunkLock);
            (isPreset ? m_programChunk : m_bankChunk) = chunk;
        }
        MemoryInBuf stream(reinterpret_cast<const char*>(chunk.data()), chunk.size());
        std::istream in(&stream);
        DetectHost();
        // While another transfer runs (the editor's, another host thread's
        // chunk) the load waits for it on this thread, then lands whole.
        loaded = synth->LoadChunk(in, isPreset, false);
    } catch (const std::bad_alloc&) {
        loaded = false;
    }
    m_skipAfterSetChunk = m_afterSetChunkCount;
    if (restart)
        ResumeConnection();
    // The host hears 0 when the chunk did not fully arrive: a chunk the
    // reader refused, or one that could not wait for its turn (Close came),
    // leaves the model as it was; one whose transmit to a
    // connected instrument failed or was cancelled stays in the model as
    // loaded, but the instrument may hold part of it only.
    return loaded ? 1 : 0;
}
