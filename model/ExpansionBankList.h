// The expansion sample banks of one kind (multisamples or drum samples) that
// the instrument reported. The list owns its banks; a pointer to a bank, an
// item or a converter stays valid for as long as the list lives, also across
// Clear: the link's input thread adds banks and items while the UI thread
// clears the list and pages on the UI and idle threads read it, so a bank is
// never deleted under a reader that still holds it. Every call may come from
// any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "model/ExpansionBank.h"

class ExpansionBankList {
public:
    ExpansionBankList() = default;
    ~ExpansionBankList();
    ExpansionBankList(const ExpansionBankList&) = delete;
    ExpansionBankList& operator=(const ExpansionBankList&) = delete;

    std::int32_t GetCount() const;
    bool IsEmpty() const;
    // The first bank with that id; null if none.
    ExpansionBank* FindBank(std::int32_t id) const;
    // The bank at that position (looked up by its id, so the first bank of a
    // repeated id wins); null outside the list.
    ExpansionBank* GetBank(std::int32_t position) const;
    // Appends a bank with no items; false (and nothing added) when a bank
    // with that id exists.
    bool AddBank(std::int32_t id, const char* code, const char* name, std::int32_t value);
    // Empties the list. The banks it held are kept, unlisted, until the list
    // itself goes.
    void Clear();

private:
    ExpansionBank* FindBankLocked(std::int32_t id) const;

    mutable std::mutex m_lock; // guards both vectors
    std::vector<std::unique_ptr<ExpansionBank>> m_banks;
    std::vector<std::unique_ptr<ExpansionBank>> m_cleared;
};
