/*
 * Reads and writes named values under the one registry key that Open leaves in m_key. Getters and
 * setters test m_key first, so without an open key they fall back or fail without touching the
 * registry. Reads ignore the stored type and go by size alone.
 */
#include "CHfcPreferences.h"

#include <cstring>
#include <vector>

#include "win32/Win32Registry.h"

CHfcPreferences::~CHfcPreferences() {
    if (m_key) RegCloseKey(m_key);
}

bool CHfcPreferences::Open(const char* subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        key = nullptr;
        DWORD disposition = 0;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
            key = nullptr;
    }
    // When both attempts fail, an earlier key stays open and the answer is still true.
    if (key) {
        // A key opened before is closed rather than leaked.
        if (m_key) RegCloseKey(m_key);
        m_key = key;
    }
    return m_key != nullptr;
}

int CHfcPreferences::GetInt(const char* name, int defaultValue) {
    if (!m_key) return defaultValue;
    // Zeroed because a shorter value fills only the first bytes: a single stored byte 5 reads as
    // 5.
    BYTE buffer[4] = {0, 0, 0, 0};
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(m_key, name, nullptr, nullptr, buffer, &size) != ERROR_SUCCESS)
        return defaultValue;
    int value;
    std::memcpy(&value, buffer, sizeof value);
    return value;
}

void CHfcPreferences::GetString(const char* name, char* destination, DWORD bufferSize,
                                const char* defaultText) {
    if (!m_key || !destination || bufferSize == 0) return;
    std::vector<BYTE> temp(bufferSize, 0);
    DWORD size = bufferSize;
    const char* source = defaultText ? defaultText : "";
    std::size_t length;
    if (RegQueryValueExA(m_key, name, nullptr, nullptr, temp.data(), &size) == ERROR_SUCCESS) {
        source = reinterpret_cast<const char*>(temp.data());
        // Stored data may lack a NUL, so the scan stops at the size the query returned.
        length = strnlen(source, size);
    } else {
        length = std::strlen(source);
    }
    // With bufferSize 4, a 6-character default is cut to 3 characters plus the NUL.
    if (length >= bufferSize) length = bufferSize - 1;
    // The default text may overlap the destination, which memmove allows.
    std::memmove(destination, source, length);
    destination[length] = '\0';
}

bool CHfcPreferences::SetInt(const char* name, int value) {
    if (!m_key) return false;
    DWORD v = static_cast<DWORD>(value);
    return RegSetValueExA(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) ==
           ERROR_SUCCESS;
}

bool CHfcPreferences::SetString(const char* name, const char* text) {
    if (!m_key) return false;
    // A null text is stored as an empty string, 1 byte with its NUL.
    const char* t = text ? text : "";
    return RegSetValueExA(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(t),
                          static_cast<DWORD>(std::strlen(t) + 1)) == ERROR_SUCCESS;
}
