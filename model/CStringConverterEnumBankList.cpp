#include "model/CStringConverterEnumBankList.h"

#include "model/ExpansionBankList.h"

namespace {
const char* const kTexts[] = {"Mono", "Stereo", "Opt.Mono", "Opt.Stereo"};
constexpr int kTextCount = static_cast<int>(sizeof kTexts / sizeof kTexts[0]);
} // namespace

int CStringConverterEnumBankList::ItemCount() const {
    return 2 + (m_source != nullptr ? m_source->GetCount() : 0);
}

std::string CStringConverterEnumBankList::ItemText(int position) const {
    // The instrument reports at most two expansion banks of a kind; should it
    // report more, the extra positions have no text rather than reading past
    // the table.
    return MakeDisplayString(position < kTextCount ? kTexts[position] : "", nullptr);
}
