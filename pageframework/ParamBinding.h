// The (section, parameter id) that a bound control shows and edits.
#pragma once

#include <cstdint>

namespace W35807 {
class ISection;
}

struct ParamBinding {
    W35807::ISection* section = nullptr;
    std::int32_t paramId = -1;

    bool operator==(const ParamBinding& o) const {
        return section == o.section && paramId == o.paramId;
    }
};
