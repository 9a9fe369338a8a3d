// A list of banks: the program, combination and song lists of the model and
// the category list holders.
#pragma once

#include <cstdint>

namespace W35807 {

class IBank;

class IBankList {
public:
    virtual ~IBankList() = default;
    virtual std::int32_t GetCount() const = 0;
    // The bank at that position; null when the index is outside the list.
    virtual IBank* GetBank(std::int32_t index) = 0;
};

} // namespace W35807
