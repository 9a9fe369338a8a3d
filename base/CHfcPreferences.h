// Named settings under one key of the current user's registry: 32-bit numbers
// as DWORD values, texts as string values. An instance lives for one load or
// save and closes its key when destroyed.
#pragma once

#include "win32/Win32Types.h"

class CHfcPreferences {
public:
    CHfcPreferences() = default;
    virtual ~CHfcPreferences();
    CHfcPreferences(const CHfcPreferences&) = delete;
    CHfcPreferences& operator=(const CHfcPreferences&) = delete;

    // Opens the subkey of the current user with full access, creating it when
    // it does not exist. True when a key is open afterwards.
    bool Open(const char* subKey);

    // The value's first 4 bytes, whatever its type; the default without an open
    // key, for a missing value or one longer than 4 bytes.
    int GetInt(const char* name, int defaultValue);
    // Copies the text (up to its NUL) into the destination; the default text when
    // the value is missing or does not fit in bufferSize bytes. Without an open key
    // the destination is left untouched. Copies never exceed bufferSize.
    void GetString(const char* name, char* destination, DWORD bufferSize, const char* defaultText);

    // Store a DWORD, or a string with its terminating NUL. Answer false, having
    // changed nothing, when there is no open key or the write failed.
    bool SetInt(const char* name, int value);
    bool SetString(const char* name, const char* text);

private:
    HKEY m_key = nullptr;
};
