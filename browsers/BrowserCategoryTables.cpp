/*
 * Holds the run lengths that map a parameter value to a category and back. A category's first
 * value is not stored but summed from the rows above it, so changing a count or moving a row
 * shifts every later category. The functions take bank as a column index, 0 or 1, and do not check
 * it.
 */
#include "browsers/BrowserCategoryTables.h"

// Effect types have one column: the second is never read.
const std::array<BrowserCategory, kEffectCategoryCount> EffectCategories = {{
    {"Dynamics", {7, 0}},
    {"EQ/Filter", {13, 0}},
    {"Overdrive/Amp/Mic", {9, 0}},
    {"Phaser/Modulation", {14, 0}},
    {"Mono - Mono (Dyn/EQ/Phs)", {19, 0}},
    {"Organ FX", {2, 0}},
    {"Chorus/Flanger/Pitch Mod", {18, 0}},
    {"Mono - Mono (Cho/Flng)", {6, 0}},
    {"Delay", {17, 0}},
    {"Reverb/ER", {9, 0}},
    {"Mono - Mono (Delay)", {7, 0}},
    {"Double Size", {14, 0}},
}};

const std::array<BrowserCategory, kMultisampleCategoryCount> MultisampleCategories = {{
    {"Keyboard", {42, 4}},
    {"Organ", {39, 0}},
    {"Mallet/Bell", {24, 0}},
    {"Woodwind", {20, 0}},
    {"Brass", {15, 1}},
    {"Choir", {11, 0}},
    {"String", {18, 1}},
    {"Guitar", {19, 0}},
    {"Bass", {12, 0}},
    {"Ethnic Plucked", {9, 0}},
    {"Synth Wave", {57, 0}},
    {"Single Wave", {26, 0}},
    {"NRPT", {31, 0}},
    {"SE 1", {24, 0}},
    {"SE 2", {37, 0}},
    {"Drum Wave", {37, 0}},
}};

const std::array<BrowserCategory, kDrumSampleCategoryCount> DrumSampleCategories = {{
    {"BD Normal", {40, 7}},
    {"BD Dance", {103, 0}},
    {"SD Normal", {73, 14}},
    {"SD Dance", {96, 0}},
    {"Stick/Clap", {44, 2}},
    {"Tom", {53, 6}},
    {"HH Normal", {43, 6}},
    {"HH Dance", {43, 0}},
    {"Cymbals", {59, 14}},
    {"Orchestral", {8, 0}},
    {"Perc.Normal", {138, 0}},
    {"Prec.Dance", {27, 0}},
    {"Voice", {35, 0}},
    {"DJ/Hit", {77, 0}},
    {"SE", {51, 0}},
}};

// A k past the end stops at count and gives the whole column. In MultisampleCategories, bank 0, k
// = 2 gives 42 + 39 = 81.
int CategoryStart(const BrowserCategory* table, int count, int bank, int k) {
    int start = 0;
    for (int i = 0; i < k && i < count; ++i)
        start += table[i].counts[bank];
    return start;
}

// Empty categories are skipped because their end does not grow. In MultisampleCategories, bank 1,
// value 4 passes the ends 4, 4, 4, 4 and is below 5, giving index 4, "Brass"; value 6 equals the
// total and gives -1.
int CategoryOfValue(const BrowserCategory* table, int count, int bank, int value) {
    if (value < 0)
        return -1;
    int end = 0;
    for (int i = 0; i < count; ++i) {
        end += table[i].counts[bank];
        if (value < end)
            return i;
    }
    return -1;
}

int CategoryTotal(const BrowserCategory* table, int count, int bank) {
    return CategoryStart(table, count, bank, count);
}
