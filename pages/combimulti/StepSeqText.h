// What the step sequencer pages read from typed texts: a step number and a
// tone's note.
#pragma once

namespace step_seq_text {

// The leading decimal number of a text (blanks and a sign allowed), 0 when
// there is none; saturates at the int range rather than overflowing.
long long LeadingNumber(const char* text);

// The note a typed text names: a number clamped to 0..127, else a note name
// ("C-1" to "G9", exactly), else 0.
int TypedNote(const char* text);

} // namespace step_seq_text
