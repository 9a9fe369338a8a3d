/*
 * Converts parameter values to the 0..1 scale and back, tells the length of a short MIDI message
 * from its status byte, and closes handles while clearing the caller's slot, so that a second call
 * on the slot does nothing.
 */
#include "SharedHelpers.h"

#include "win32/Win32Kernel.h"

float ParamValueToNormalized(int value, int count, int minimum) {
    int v = value - minimum;
    if (v < 0) v = 0;
    if (v >= count) v = count - 1;
    return static_cast<float>(v) / static_cast<float>(count - 1);
}

int NormalizedToParamValue(float x, int count, int minimum) {
    // With count 5 and minimum 0, value 3 normalizes to 0.75; here 5 * 0.75 - 0.1 = 3.65 truncates
    // back to 3. The top, x = 1, gives 4.9 and so 4.
    const float t = static_cast<float>(count) * x - 1.0f / static_cast<float>(2 * count);
    int v;
    if (t < 0.0f)
        v = 0;
    else if (t >= static_cast<float>(count))
        v = count - 1;
    else
        v = static_cast<int>(t);
    if (v >= count) v = count - 1;
    return minimum + v;
}

int GetMidiMessageLength(BYTE status) {
    if (status < 0x80) return 0;
    if (status < 0xC0) return 3;
    if (status < 0xE0) return 2;
    if (status < 0xF0) return 3;
    switch (status) {
    case 0xF2:
        return 3;
    case 0xF3:
        return 2;
    case 0xF6:
    case 0xF8:
    case 0xFA:
    case 0xFB:
    case 0xFC:
    case 0xFE:
    case 0xFF:
        return 1;
    default:
        return 0;  // 0xF0, 0xF1, 0xF4, 0xF5, 0xF7, 0xF9, 0xFD
    }
}

void CloseAndClearHandle(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

void WaitAndCloseHandle(HANDLE& handle) {
    if (!handle) return;
    WaitForSingleObject(handle, INFINITE);
    CloseHandle(handle);
    handle = nullptr;
}
