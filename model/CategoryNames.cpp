/*
 * Looks up a category's name in a fixed table; a range check turns any other number into null.
 */
#include "model/CategoryNames.h"

namespace {
const char* const kNames[kCategoryCount] = {
    "PIANO",      "E.PIANO",   "ORGAN",  "BELL", "STRINGS",  "BRASS",
    "SYNTH LEAD", "SYNTH PAD", "GUITAR", "BASS", "DRUM/SFX", "USER",
};
}

const char* GetCategoryNameText(std::int32_t category) {
    return category >= 0 && category < kCategoryCount ? kNames[category] : nullptr;
}
