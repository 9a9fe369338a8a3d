// The expansion sample banks of one kind (multisamples or drum samples) that
// the instrument reported. The list owns its banks; a pointer to a bank, an
// item or a converter stays valid until the next Clear.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/ExpansionBank.h"

class ExpansionBankList {
public:
    ExpansionBankList() = default;
    ~ExpansionBankList();
    ExpansionBankList(const ExpansionBankList&) = delete;
    ExpansionBankList& operator=(const ExpansionBankList&) = delete;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_banks.size()); }
    bool IsEmpty() const { return m_banks.empty(); }
    // The first bank with that id; null if none.
    ExpansionBank* FindBank(std::int32_t id) const;
    // The bank at that position (looked up by its id, so the first bank of a
    // repeated id wins); null outside the list.
    ExpansionBank* GetBank(std::int32_t position) const;
    // Appends a bank with no items; false (and nothing added) when a bank
    // with that id exists.
    bool AddBank(std::int32_t id, const char* code, const char* name, std::int32_t value);
    // Deletes the banks from the last to the first.
    void Clear();

private:
    std::vector<std::unique_ptr<ExpansionBank>> m_banks;
};
