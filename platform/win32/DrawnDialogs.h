// Template dialogs (the progress dialog) drawn on every display: their face,
// static text, push buttons and progress bars. A program that shows such a
// dialog calls UseDrawnDialogs() once before it makes one; it is cheap to call
// again. Kept apart from the window layer so that a module that never shows a
// dialog does not load cairo and the font libraries.
#pragma once

namespace win32user {

void UseDrawnDialogs();

} // namespace win32user
