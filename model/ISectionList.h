// The 16 timbres of a combination or tracks of a multi, as one list.
#pragma once

#include <cstdint>

namespace W35807 {

class ISection;

class ISectionList {
public:
    virtual ~ISectionList() = default;
    virtual std::uint32_t GetCount() = 0;
    // Null when the index is at or beyond the count.
    virtual ISection* Get(std::uint32_t index) = 0;
};

}  // namespace W35807
