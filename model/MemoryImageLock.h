// The lock of the parameter bytes. Every read or write of a field through a
// section holds it just for the copy of the bits: never while a message is
// sent, a sink is called or a thread waits. The UI thread, the MIDI link's
// threads, the audio thread and the editor's idle thread all read and write
// the same bytes, and this keeps each field's bits whole.
#pragma once

#include <mutex>

std::recursive_mutex& MemoryImageLock();

using MemoryImageGuard = std::lock_guard<std::recursive_mutex>;
