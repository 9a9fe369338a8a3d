#include "model/ExpansionBankList.h"

ExpansionBankList::~ExpansionBankList() {
    Clear();
}

ExpansionBank* ExpansionBankList::FindBank(std::int32_t id) const {
    for (const auto& bank : m_banks)
        if (bank->GetId() == id)
            return bank.get();
    return nullptr;
}

ExpansionBank* ExpansionBankList::GetBank(std::int32_t position) const {
    // A position outside the list names no bank (it must not fall back to
    // whichever bank happens to have id 0).
    if (position < 0 || position >= GetCount())
        return nullptr;
    return FindBank(m_banks[static_cast<std::size_t>(position)]->GetId());
}

bool ExpansionBankList::AddBank(std::int32_t id, const char* code, const char* name,
                                std::int32_t value) {
    if (FindBank(id) != nullptr)
        return false;
    m_banks.push_back(std::make_unique<ExpansionBank>(id, code, name, value));
    return true;
}

void ExpansionBankList::Clear() {
    while (!m_banks.empty())
        m_banks.pop_back();
}
