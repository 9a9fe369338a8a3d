// A numeric accessor for list rows: the list's value column turns list
// positions into field values and back.
#pragma once

#include "model/NumericAccessors.h"

#include <cstdint>
#include <utility>
#include <vector>

template <class T> class CAccessorMapped : public T {
public:
    // values: the list's value column, in list order.
    CAccessorMapped(std::uint8_t variant, std::uint16_t lsb, std::uint16_t msb,
                    std::vector<std::int32_t> values)
        : T(variant, lsb, msb), m_values(std::move(values)) {}
    ~CAccessorMapped() override = default;

    // The first position whose value is the field's value; 0 when none is.
    std::int32_t GetIndex(const std::uint8_t* buffer, std::uint32_t offset) const override {
        return PositionOf(this->Get(buffer, offset));
    }

    // Writes the value at the position (0 for a position outside the list) and
    // answers the first position of what was stored, 0 when none holds it.
    std::int32_t SetIndex(std::uint8_t* buffer, std::uint32_t offset,
                          std::int32_t index) const override {
        const std::int32_t raw =
            (index >= 0 && static_cast<std::size_t>(index) < m_values.size()) ? m_values[index] : 0;
        return PositionOf(this->Set(buffer, offset, raw));
    }

    const std::vector<std::int32_t>& Values() const { return m_values; }

private:
    std::int32_t PositionOf(std::int32_t v) const {
        for (std::size_t p = 0; p < m_values.size(); ++p) {
            if (m_values[p] == v)
                return static_cast<std::int32_t>(p);
        }
        return 0;
    }

    std::vector<std::int32_t> m_values;
};
