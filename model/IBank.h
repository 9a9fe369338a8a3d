// A named list of stored sounds.
#pragma once

#include <cstdint>
#include <string>

namespace W35807 {

class ISound;

class IBank {
public:
    virtual ~IBank() = default;
    virtual std::string GetName() const = 0;
    virtual std::int32_t GetCount() const = 0;
    // The sound at that position; null when the index is outside the bank.
    virtual ISound* GetSound(std::int32_t index) = 0;
};

} // namespace W35807
