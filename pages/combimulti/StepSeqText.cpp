/*
 * Turns typed text into numbers: a leading decimal number is tried first, and a note name is
 * looked up when that number is 0.
 */
#include "pages/combimulti/StepSeqText.h"

#include <algorithm>
#include <climits>

#include "model/NoteNames.h"

namespace step_seq_text {

long long LeadingNumber(const char* text) {
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long n = 0;
    // The cap is one above INT_MAX so that a negated value can still reach INT_MIN.
    for (; *p >= '0' && *p <= '9'; ++p)
        n = std::min<long long>(n * 10 + (*p - '0'), static_cast<long long>(INT_MAX) + 1);
    return std::clamp<long long>(negative ? -n : n, INT_MIN, INT_MAX);
}

int TypedNote(const char* text) {
    const long long n = LeadingNumber(text);
    // "200" gives 127 and "-5" gives 0.
    if (n != 0)
        return static_cast<int>(std::clamp<long long>(n, 0, 127));
    const int named = FindNoteByName(text);
    return named >= 0 && named <= 127 ? named : 0;
}

} // namespace step_seq_text
