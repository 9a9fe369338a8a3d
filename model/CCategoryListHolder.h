// The twelve category lists of programs or of combinations, presented as a
// bank list.
#pragma once

#include <vector>

#include "model/CCategoryListImpl.h"
#include "model/IBankList.h"

class CCategoryListHolder : public W35807::IBankList {
public:
    CCategoryListHolder() = default;
    ~CCategoryListHolder() override = default;

    std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_lists.size()); }
    W35807::IBank* GetBank(std::int32_t index) override;
    CCategoryListImpl* GetList(std::int32_t index);

    // Appends count lists; lists 0 to 11 get their category, its name and
    // their entries from the bank list by mode (2 programs, 0 combinations).
    void Init(std::int32_t count, W35807::IBankList* banks, std::int32_t mode);
    // Rebuilds lists 0 to 11 and answers the first entry of list 0 in out
    // ({255, 255} when it is empty, {0, 0} when there is no list 0).
    void Build(SoundRef* out, W35807::IBankList* banks, std::int32_t mode);

private:
    std::vector<CCategoryListImpl> m_lists;
};
