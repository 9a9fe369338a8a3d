/*
 * Turns constant parameter rows into usable ones and recodes effect-bus values. Bind picks the
 * variant's spec, fetches the shared accessor and converter through the caches, then takes over
 * range and default; BoundAccessor repeats just the accessor step. EncodeBus and DecodeBus keep no
 * state and tell the list from the row's flags.
 */
#include "model/ParamInfo.h"

#include "model/AccessorCache.h"
#include "model/ConverterText.h"
#include "model/IStringConverter.h"
#include "model/StringConverterCache.h"

#include <cstddef>

// The row is part of the instrument-facing data layout: 88 bytes on the 64-bit
// build, fields in this order.
static_assert(sizeof(void*) != 8 || sizeof(ParamInfo) == 88, "ParamInfo must stay 88 bytes");
static_assert(offsetof(ParamInfo, id) == 2 * sizeof(void*), "ParamInfo field order");
static_assert(offsetof(ParamInfo, spec) == 2 * sizeof(void*) + 40, "ParamInfo field order");

IAccessor* ParamInfo::BoundAccessor(std::uint8_t variant) const {
    const std::string s = SelectVariantSpec(spec != nullptr ? spec : "", variant);
    return CreateAccessor(AccessorCache::Instance(), variant, type, kind, lsb, msb, s.c_str());
}

void ParamInfo::Bind(std::uint8_t variant) {
    AccessorCache& accessors = AccessorCache::Instance();
    StringConverterCache& converters = StringConverterCache::Instance();
    // A row that already has both pointers is left untouched, so binding it again for another
    // variant changes nothing.
    if (accessor != nullptr && converter != nullptr)
        return;
    const std::string s = SelectVariantSpec(spec != nullptr ? spec : "", variant);
    accessor = CreateAccessor(accessors, variant, type, kind, lsb, msb, s.c_str());
    converter = CreateStringConverter(converters, variant, static_cast<std::uint8_t>(type),
                                      minimum, maximum, s.c_str());
    // Without a converter the table's own minimum and maximum stay.
    if (converter != nullptr) {
        const ConverterRange range = converter->GetRange();
        minimum = range.minimum;
        maximum = range.maximum;
    }
    currentDefault = defaultValue;
    // Id -1 keeps the row out of ParamTable's id map.
    if (type == kParamNone) {
        id = -1;
        flags |= kParamReadOnly;
    }
}

std::int32_t EncodeBus(std::uint32_t flags, std::int32_t value) {
    if (flags & kParamBusSwitch)
        return value != 0 ? 7 : value;
    // List position 6 becomes 12 and DecodeBus brings 12 back to 6; 0 to 5 pass unchanged.
    if (flags & kParamBusSelect)
        return value > 5 ? 12 : value;
    if (flags & kParamBusSelectDKit)
        return value > 6 ? 13 : value;
    return value;
}

std::int32_t DecodeBus(std::uint32_t flags, std::int32_t value) {
    if (flags & kParamBusSwitch)
        return value != 0 ? 1 : value;
    if (flags & kParamBusSelect)
        return value > 5 ? 6 : value;
    if (flags & kParamBusSelectDKit)
        return value > 6 ? 7 : value;
    return value;
}
