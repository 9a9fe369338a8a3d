// The categories that divide a numbered list parameter's values into
// consecutive runs, in table order from value 0: effect types, multisamples
// and drum samples of the two sample banks that have categories.
#pragma once

#include <array>

struct BrowserCategory {
    const char* name;
    int counts[2]; // values of the category in sample bank 0 and bank 1
};

constexpr int kEffectCategoryCount = 12;
constexpr int kMultisampleCategoryCount = 16;
constexpr int kDrumSampleCategoryCount = 15;
// The category the effect browser drops for slots that cannot take it.
constexpr int kDoubleSizeEffectCategory = 11;

extern const std::array<BrowserCategory, kEffectCategoryCount> EffectCategories;
extern const std::array<BrowserCategory, kMultisampleCategoryCount> MultisampleCategories;
extern const std::array<BrowserCategory, kDrumSampleCategoryCount> DrumSampleCategories;

// The sum of the counts before category k in a bank's column.
int CategoryStart(const BrowserCategory* table, int count, int bank, int k);
// The index of the run that holds the value in a bank's column; -1 beyond the
// last run (or for a negative value).
int CategoryOfValue(const BrowserCategory* table, int count, int bank, int value);
// The sum of a bank's column.
int CategoryTotal(const BrowserCategory* table, int count, int bank);
