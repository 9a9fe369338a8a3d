/*
 * Maps signed 32-bit control values linearly onto a continuous range and back. Texts pass through
 * the continuous value, so a subclass that overrides ValueFromText and TextForValue changes the
 * wording without touching the scaling.
 */
#include "CPluginControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

CPluginControl::CPluginControl(OSType id, const char* names, bool automatable)
    : m_id(id), m_names(names ? names : ""), m_automatable(automatable) {}

CPluginControl::~CPluginControl() = default;

CPluginControl_Linear::CPluginControl_Linear(OSType id, const char* names, double min, double max,
                                             double step, double defaultValue, bool automatable)
    : CPluginControl(id, names, automatable), m_min(min), m_max(max), m_step(step),
      m_default(defaultValue) {
    // During construction this virtual call stays in this class, even for a subclass; it needs the
    // range and default initialised above.
    SetValue(GetDefaultValue());
}

CPluginControl_Linear::~CPluginControl_Linear() = default;

std::int32_t CPluginControl_Linear::GetDefaultValue() const {
    return ConvertContinuousToControl(m_default);
}

double CPluginControl_Linear::ConvertControlToContinuous(std::int32_t value) const {
    // Adding 2147483648 shifts the value to 0..4294967295, so INT32_MIN gives exactly m_min and
    // INT32_MAX gives m_max.
    const double r = (static_cast<double>(value) + 2147483648.0) / 4294967295.0;
    return m_min + (m_max - m_min) * r;
}

std::int32_t CPluginControl_Linear::ConvertContinuousToControl(double continuous) const {
    // An empty range would divide by zero, and NaN would slip through both clamps below.
    if (m_max == m_min || std::isnan(continuous))
        return INT32_MIN;
    double r = (continuous - m_min) / (m_max - m_min);
    if (r < 0)
        r = 0;
    if (r > 1)
        r = 1;
    // Adding 0.5 before floor rounds to the nearest step: over 0 to 1, 0.5 gives 2147483647.5 -
    // 2147483648 + 0.5 = 0.
    const double v = std::floor(r * 4294967295.0 - 2147483648.0 + 0.5);
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

void CPluginControl_Linear::GetValueString(char* buffer, std::int32_t maxLength,
                                           std::int32_t value) {
    if (!buffer || maxLength <= 0)
        return;
    TextForValue(ConvertControlToContinuous(value), buffer, maxLength);
}

std::int32_t CPluginControl_Linear::GetValueFromString(const char* text) {
    return ConvertContinuousToControl(ValueFromText(text));
}

// Texts are read and written without the process's locale, which is the host's.
double CPluginControl_Linear::ValueFromText(const char* text) {
    double value = 0.0;
    if (!text)
        return value;
    while (*text == ' ')
        ++text;
    if (*text == '+')
        ++text;
    // from_chars skips neither spaces nor a plus sign, hence the steps above. It stops at trailing
    // text, so "3.5 dB" gives 3.5; unreadable text leaves 0.0.
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

void CPluginControl_Linear::TextForValue(double value, char* buffer, std::int32_t length) {
    if (length > 0)
        std::snprintf(buffer, static_cast<std::size_t>(length), "%g", value);
}
