// Message boxes of the framework and the editor.
#pragma once

#include <string>

#include "win32/Win32Types.h"

// Buttons: 0 OK, 1 OK and Cancel, 2 Yes and No; any other value shows OK.
using MessageBoxKind = int;
// Icon: 2 and 5 question, 3 exclamation, 4 stop; any other value none.
using MessageBoxIcon = int;

// The platform style bits of a box: buttons from the kind plus the icon's bits.
UINT HfcMessageBoxStyle(MessageBoxKind kind, MessageBoxIcon icon);
// The framework's answer for a platform answer: 1 for OK and Yes; -1 for
// Abort, Retry, Ignore, Try Again and Continue; 2 for everything else
// (Cancel, No, Close, Help, and a box that could not be shown).
int HfcMessageBoxResult(int platformAnswer);

// Shows a box without an owner window and waits for the answer.
int HfcMessageBox(const char* text, const char* caption, MessageBoxKind kind, MessageBoxIcon icon);
// The same, owned by a native window (null: no owner).
int HfcMessageBoxOwned(const char* text, const char* caption, HWND window, MessageBoxKind kind,
                       MessageBoxIcon icon);

// The editor's title, the caption of the editor's own message boxes. One
// text for the process, set when the editor is initialized; any thread.
void SetEditorTitle(const std::string& title);
std::string GetEditorTitle();
