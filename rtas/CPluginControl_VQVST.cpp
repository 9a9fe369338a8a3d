#include "CPluginControl_VQVST.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "vsthostimpl.h"

CPluginControl_VQVST::CPluginControl_VQVST(OSType id, const char* names, double defaultValue,
                                           VstPluginHolder& plugin, std::int32_t parameterIndex)
    : CPluginControl_Linear(id, names, 0.0, 1.0, kStep, defaultValue, true), m_plugin(plugin),
      m_parameterIndex(parameterIndex) {}

CPluginControl_VQVST::~CPluginControl_VQVST() = default;

double CPluginControl_VQVST::ValueFromText(const char* text) {
    if (!text || !*text)
        return 0.0;
    VstValueTextRecord record{};
    std::strncpy(record.text, text, sizeof record.text - 1);
    if (vsthostimpl::VendorSpecific(m_plugin, kValueFromTextIndex, m_parameterIndex, &record,
                                    0.0f) != 0)
        return record.value;
    return CPluginControl_Linear::ValueFromText(text);
}

void CPluginControl_VQVST::TextForValue(double value, char* buffer, std::int32_t length) {
    if (!buffer || length <= 0)
        return;
    // The kit's length counts the terminator: at most length - 1 characters.
    const std::int32_t characters = length - 1;
    VstValueTextRecord record{};
    record.value = static_cast<float>(value);
    record.length = std::min<std::int32_t>(characters, sizeof record.text - 1);
    if (vsthostimpl::VendorSpecific(m_plugin, kTextForValueIndex, m_parameterIndex, &record,
                                    0.0f) != 0) {
        // The module's text need not be terminated within its 24 characters.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(characters),
                                             strnlen(record.text, sizeof record.text));
        std::memcpy(buffer, record.text, n);
        buffer[n] = '\0';
        return;
    }
    // Two decimals, written without the locale, which belongs to the host.
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 2);
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(characters),
                                         result.ec == std::errc() ? result.ptr - text : 0);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}
