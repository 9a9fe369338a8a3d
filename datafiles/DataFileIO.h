// The entry points through which the rest of the system reads and writes
// sound data: native data files, the same inside VST chunk files, and PCG
// files (through PcgHooks). All run on the caller's thread and keep no state
// between calls but reusable scratch memory (datafiles/ScratchBuffer.h).
//
// The image a caller hands in may be the live one, whose fields other threads
// write under the memory-image lock (model/MemoryImageLock.h): a save copies
// the image out under that lock, only for the copy; a load reads and decodes
// the stream into scratch memory without it and, once the whole file has been
// read, takes it only to compare and copy what the file replaces. A caller may
// hold the lock (it is recursive), but should not hold it across a call. Only
// LoadDataFileIntoWorkingCopy works on the caller's image directly, which must
// then be one no other thread touches.
#pragma once

#include "datafiles/DataFileTypes.h"
#include "datafiles/ModifiedFlags.h"

#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

// Reads a stream into target.image: tries the native reader, then the VST
// chunk reader, then PCG. The caller fills image, index, selection (what it
// wants from a selection file) and knobState, and passes empty flags. On true,
// target.type holds the type found (1 to 16, 22 or 23), selection the record
// of a selection file, knobState the state an all-data or selection file of
// version 1 or more carried, flags what changed, and the stream stands at its
// start again. On false nothing the caller handed in has changed: image,
// target and flags are left as they were (the load reads into scratch memory
// and commits only a complete, valid result; a commit writes only the regions
// the file holds). No exception leaves it.
bool LoadDataFile(std::istream& in, std::uint8_t variant, DataFileTarget& target,
                  ModifiedFlags& flags);

// LoadDataFile for an image that only the caller holds and that it throws
// away when the load fails (its own working copy): reads straight into the
// image, with no copy of its own and without the memory-image lock. On true
// the results are LoadDataFile's; on false the image may hold part of what
// was read, while target (but its image's bytes) and flags are left as they
// were. No exception leaves it.
bool LoadDataFileIntoWorkingCopy(std::istream& in, std::uint8_t variant, DataFileTarget& target,
                                 ModifiedFlags& flags);

// Writes source.image as a data file of source.type (1 to 20, 22 or 24) into
// the stream. The caller fills type, index, image, the selection for types 2
// and 17 and the knob state for types 1, 2 and 17. The file is built in memory
// and written out only once it is complete, so a refused save writes nothing.
// Saving all songs (type 5) first stores the current multi into its song
// entry. No exception leaves it.
bool SaveDataFile(std::ostream& out, std::uint8_t variant, const DataFileTarget& source);

// Saves into a file: writes a temporary file in the same folder and renames
// it over `path` only when the save succeeded, so a failure never damages the
// file that was there. A symbolic link is followed: its target is written
// (the temporary file beside the target) and the link stays. The file keeps
// its permissions. A read-only file is refused and left as it was.
bool SaveDataFileAtomically(const std::string& path, std::uint8_t variant,
                            const DataFileTarget& source);

// The file a path names once its symbolic links are followed (the path
// itself when it is no link).
std::string ResolveFileLinks(const std::string& path);
// True when the file (links followed) exists and is read-only.
bool IsFileReadOnly(const std::string& path);

// Tells what a stream holds: a native file (its type, 1 to 16), a native
// file inside a VST chunk (the inner type), or a PCG file (22 with product id
// 0x96, 23 with 0x8D). False, type 0 and product id 0 for anything else.
// Either out pointer may be null.
bool SniffDataStream(std::istream& in, std::int32_t* type, std::int32_t* productId);

// SniffDataStream on a file opened for binary reading; false when it cannot
// be opened or is no regular file.
bool SniffDataFile(const std::string& path, std::int32_t* type, std::int32_t* productId);

// Opens a regular file for binary reading. A named pipe, a device or a
// folder is refused without being opened: opening a pipe for reading waits
// until another program writes to it, and a device may never end.
bool OpenDataFileForReading(const std::string& path, std::ifstream& file);
