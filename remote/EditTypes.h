// Shared vocabulary of the edit transformations: byte spans with explicit
// sizes, the outcome of an edit, and the kinds of source and target records.
//
// The transformations are pure functions of the bytes they are given: they
// take no lock, send nothing and keep no state. The caller holds the memory
// image's lock around a call that touches image bytes, then sends the edited
// buffer and refreshes the sections when the outcome says it changed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace RemoteEdit {

// A writable run of bytes and its length.
struct ByteSpan {
    std::uint8_t* data;
    std::size_t size;
};

// A read-only run of bytes and its length.
struct ConstByteSpan {
    const std::uint8_t* data;
    std::size_t size;

    ConstByteSpan(const std::uint8_t* d, std::size_t s) : data(d), size(s) {}
    ConstByteSpan(ByteSpan s) : data(s.data), size(s.size) {}
};

// What an edit did.
enum class EditOutcome {
    Refused,   // arguments or data refused: nothing was written
    Unchanged, // accepted, nothing to do (the command succeeds without sending)
    Changed,   // the target was edited and must be sent
};

// The kind of a source record of a copy command (p1 of commands 13, 14, 16, 18, 22).
enum class SourceKind : std::int32_t { Program = 0, Combination = 1, Song = 2 };

// The current buffer a command edits, chosen by the editor mode.
enum class TargetKind { Program, Combination, Multi };

// The target of an editor mode (0 combination, 2 program, 4 sequencer); false
// for any other mode, which the edit commands refuse.
bool TargetOfEditorMode(std::int32_t editorMode, TargetKind* out);

// The source kind of a command argument 0 to 2; false otherwise.
bool SourceKindOf(std::int32_t value, SourceKind* out);

// True when the span holds at least size bytes.
inline bool Holds(ConstByteSpan s, std::size_t size) {
    return s.data != nullptr && s.size >= size;
}

} // namespace RemoteEdit
