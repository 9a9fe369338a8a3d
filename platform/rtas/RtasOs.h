// The operating-system calls of the RTAS adaptor that the Windows layer in
// platform/win32 does not offer: loading a module and finding its entry, its
// string table, the common program files folder, file existence and debugger
// output. They keep the Windows names and behaviour that the adaptor relies
// on, inside a namespace of their own so that they never collide with the
// Windows layer's calls of the same names.
#pragma once

#include <cstddef>

#include "win32/Win32Types.h"

namespace RtasOs {

using FARPROC = void (*)();

// Loads a shared library by its full path (no search path is used).
// Answers null when it cannot be loaded.
HMODULE LoadLibraryExA(const char* path, HANDLE reserved, DWORD flags);
// An exported symbol of a library loaded above; null when missing.
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// True when the size bytes at address lie wholly inside one readable segment
// of the library loaded above, so that reading them cannot fault.
bool IsReadableModuleMemory(HMODULE module, const void* address, std::size_t size);

// A string of the string table compiled into a module (see RtasStringTable.h).
// instance: the module as GetModuleHandleExA answers it from an address inside
// it. Copies at most size - 1 characters and a terminating zero; answers the
// number of characters copied, 0 when the module has no such string.
int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size);

// Shell folders: only the common program files folder, which is the install
// prefix's library folder (where `cmake --install` puts the libraries).
constexpr int CSIDL_PROGRAM_FILES_COMMON = 0x002B;
constexpr int SHGFP_TYPE_CURRENT = 0;
using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
// path: a buffer of MAX_PATH characters.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, char* path);
// Appends a relative path to path (a buffer of MAX_PATH characters), with one
// separator between them. Backslashes in the relative path are taken as
// folder separators. FALSE when the result would not fit.
BOOL PathAppendA(char* path, const char* more);

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
DWORD GetFileAttributesA(const char* path);

// The debugger output: standard error here.
void OutputDebugStringA(const char* text);

} // namespace RtasOs
