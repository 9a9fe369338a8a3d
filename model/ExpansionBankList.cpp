#include "model/ExpansionBankList.h"

ExpansionBankList::~ExpansionBankList() {
    // Banks go from the last to the first, the cleared ones after the listed.
    while (!m_banks.empty())
        m_banks.pop_back();
    while (!m_cleared.empty())
        m_cleared.pop_back();
}

std::int32_t ExpansionBankList::GetCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<std::int32_t>(m_banks.size());
}

bool ExpansionBankList::IsEmpty() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_banks.empty();
}

ExpansionBank* ExpansionBankList::FindBankLocked(std::int32_t id) const {
    for (const auto& bank : m_banks)
        if (bank->GetId() == id)
            return bank.get();
    return nullptr;
}

ExpansionBank* ExpansionBankList::FindBank(std::int32_t id) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return FindBankLocked(id);
}

ExpansionBank* ExpansionBankList::GetBank(std::int32_t position) const {
    std::lock_guard<std::mutex> lock(m_lock);
    // A position outside the list names no bank (it must not fall back to
    // whichever bank happens to have id 0).
    if (position < 0 || static_cast<std::size_t>(position) >= m_banks.size())
        return nullptr;
    return FindBankLocked(m_banks[static_cast<std::size_t>(position)]->GetId());
}

bool ExpansionBankList::AddBank(std::int32_t id, const char* code, const char* name,
                                std::int32_t value) {
    auto bank = std::make_unique<ExpansionBank>(id, code, name, value);
    std::lock_guard<std::mutex> lock(m_lock);
    if (FindBankLocked(id) != nullptr)
        return false;
    m_banks.push_back(std::move(bank));
    return true;
}

void ExpansionBankList::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    while (!m_banks.empty()) {
        m_cleared.push_back(std::move(m_banks.back()));
        m_banks.pop_back();
    }
}
