// The current user's registry: keys and typed values, kept in one file per key
// under $XDG_CONFIG_HOME (default ~/.config) in the folder "druve-registry".
// Every write rewrites the key's file atomically (temporary file, fsync,
// rename) under an advisory lock, so a crash never leaves a half-written key
// and two instances never lose each other's values.
#pragma once

#include "Win32Types.h"

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))

constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Key paths use backslashes between components, as on the original platform.
LONG RegOpenKeyExA(HKEY parent, const char* subKey, DWORD options, DWORD access, HKEY* result);
LONG RegCreateKeyExA(HKEY parent, const char* subKey, DWORD reserved, char* className,
                     DWORD options, DWORD access, void* security, HKEY* result, DWORD* disposition);
LONG RegCloseKey(HKEY key);
// Copies the value's bytes when `data` is given and `*size` is large enough;
// answers ERROR_MORE_DATA (and the size needed) when it is not.
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
LONG RegDeleteValueA(HKEY key, const char* name);

// Test back end: keep the registry under this folder instead (null: the default).
void Win32SetRegistryRoot(const char* folder);
