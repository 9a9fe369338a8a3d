// Kernel services: locks, events, mutexes, threads, time, module paths and
// private-profile (ini) reading, backed by C++ threads, pthreads and POSIX.
#pragma once

#include "Win32Types.h"

// ---- critical sections -----------------------------------------------------
void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);

// ---- last error ------------------------------------------------------------
DWORD GetLastError();
void SetLastError(DWORD error);

// ---- kernel objects ------------------------------------------------------
// Every handle below is closed with CloseHandle; an object lives until its
// last handle is closed (a thread object also until the thread has ended).
// Handle values are never reused: a handle kept after its object was closed is
// refused by every call, never taken for a newer object.
BOOL CloseHandle(HANDLE h);
HANDLE DuplicateHandle(HANDLE h);  // a second reference to the same object

// Events. The name is ignored: events are never shared between processes here.
HANDLE CreateEventA(void* security, BOOL manualReset, BOOL initialState, const char* name);
BOOL SetEvent(HANDLE h);
BOOL ResetEvent(HANDLE h);

// Mutexes. A named mutex is shared by every instance in this process and, through a
// lock file under $XDG_RUNTIME_DIR (or /tmp), by every other process of the
// user: when the name is already taken the call still answers a handle and
// GetLastError answers ERROR_ALREADY_EXISTS. Ownership of a named mutex is
// exclusive across processes too: a wait for it lasts while a thread of
// another process owns it (a process that ends gives its ownership up).
HANDLE CreateMutexA(void* security, BOOL initialOwner, const char* name);
BOOL ReleaseMutex(HANDLE h);

// Waits for an event, a mutex or the end of a thread. Answers WAIT_OBJECT_0,
// WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds);
// Waits for any of the objects; answers WAIT_OBJECT_0 + index of the first signalled one.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// ---- threads ---------------------------------------------------------------
using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);
constexpr DWORD CREATE_SUSPENDED = 0x4;
constexpr DWORD STILL_ACTIVE = 259;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// Starts a thread running start(parameter). CREATE_SUSPENDED holds it until ResumeThread.
HANDLE CreateThread(void* security, std::size_t stackSize, LPTHREAD_START_ROUTINE start,
                    void* parameter, DWORD flags, DWORD* threadId);
DWORD ResumeThread(HANDLE thread);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
HANDLE GetCurrentThread();  // a pseudo handle, not to be closed
// Names a thread (at most 15 characters are kept), so that it can be told
// from the host's threads (/proc/self/task/*/comm). A thread started by
// CreateThread carries "druve-thread" until it is named.
BOOL SetThreadDescriptionA(HANDLE thread, const char* name);
// Small, unique, never 0 and never reused while the process runs.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// Runs step(argument) when the process exits, before every static object that
// exists at the time of this call is destroyed, or when the library that made
// the call is unloaded, whichever comes first. Steps run last registered first.
BOOL RegisterExitStep(void (*step)(void*), void* argument);

// ---- page memory -------------------------------------------------------------
constexpr DWORD MEM_COMMIT = 0x1000;
constexpr DWORD MEM_RESERVE = 0x2000;
constexpr DWORD MEM_RELEASE = 0x8000;
constexpr DWORD PAGE_READWRITE = 0x04;
// Zeroed, page-aligned memory of its own for a large block (address null,
// MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE only; null when there is none).
// VirtualFree(block, 0, MEM_RELEASE) gives it straight back to the system:
// a large block taken from the allocator and freed by a thread stays resident
// in that thread's arena, after the thread and its library are gone. Under
// AddressSanitizer the block comes from the checked heap, so that its bounds
// are checked.
void* VirtualAlloc(void* address, std::size_t size, DWORD allocationType, DWORD protect);
BOOL VirtualFree(void* address, std::size_t size, DWORD freeType);

// ---- waiting on an address ----------------------------------------------------
// Sleeps while the 4-byte value at address still equals the one at compare
// (size must be 4); FALSE on time-out. WakeByAddress* take no lock and never
// allocate, so a real-time thread may wake a waiter.
BOOL WaitOnAddress(volatile void* address, void* compare, std::size_t size, DWORD milliseconds);
void WakeByAddressSingle(void* address);
void WakeByAddressAll(void* address);

// ---- time --------------------------------------------------------------------
void Sleep(DWORD milliseconds);
// Milliseconds of the monotonic clock (wraps after 49.7 days like the original).
DWORD timeGetTime();
DWORD GetTickCount();
unsigned timeBeginPeriod(unsigned period);
unsigned timeEndPeriod(unsigned period);

// ---- modules -----------------------------------------------------------------
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
// With FLAG_FROM_ADDRESS, `name` is an address inside the module wanted.
BOOL GetModuleHandleExA(DWORD flags, const char* name, HMODULE* module);
// Full path of the module (the executable for a null module). Answers the
// length copied, 0 on failure; truncates like the original.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// ---- files ---------------------------------------------------------------------
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// Opens a file for writing (GENERIC_WRITE with CREATE_ALWAYS: created or
// truncated). Answers INVALID_HANDLE_VALUE on failure; close with CloseHandle.
HANDLE CreateFileA(const char* path, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped);
// Makes the file's data durable before it returns (fsync).
BOOL FlushFileBuffers(HANDLE file);
// Renames a file; with MOVEFILE_REPLACE_EXISTING over an existing one, atomically.
// MOVEFILE_WRITE_THROUGH also makes the rename itself durable (the folder is synced).
// A read-only destination is never replaced (ERROR_ACCESS_DENIED). The name
// itself is renamed over: a symbolic link at `to` is replaced, not followed.
BOOL MoveFileExA(const char* from, const char* to, DWORD flags);
// The attributes of an existing file or folder, symbolic links followed;
// INVALID_FILE_ATTRIBUTES when there is none. FILE_ATTRIBUTE_READONLY marks a
// file without its owner's write permission or that this process may not
// write.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
DWORD GetFileAttributesA(const char* path);
BOOL DeleteFileA(const char* path);

// The working directory: on a thread inside a file dialog, the folder that
// dialog shows. Answers the length copied, or the size needed (terminator
// included) when the buffer is too small.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
// One entry of the file system by its exact path (no wildcards): its
// attributes, size and name. INVALID_HANDLE_VALUE when it does not exist;
// close with FindClose.
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char cFileName[MAX_PATH];
};
HANDLE FindFirstFileA(const char* path, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// ---- private profiles (ini files) --------------------------------------------
// [section] headers and key=value lines; names compare without regard to case.
// Answers the value's leading decimal number, the default when the file, the
// section or the key is missing or the value does not start with a number.
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* path);
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* path);

// ---- dynamic libraries -------------------------------------------------------------
using FARPROC = void (*)();
// Loads a shared library by its full path: a name without a '/' is refused, so
// that no search path (LD_LIBRARY_PATH, the working directory) can choose the
// library. Answers null when it cannot be loaded.
HMODULE LoadLibraryExA(const char* path, HANDLE reserved, DWORD flags);
// An exported symbol of a library loaded above; null when missing.
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
