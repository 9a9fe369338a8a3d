// A host control that mirrors one parameter of the VST module: linear from 0
// to 1 in steps of 1/128. Its value texts come from the module through
// effVendorSpecific when the module offers them, else two decimals.
#pragma once

#include <cstdint>

#include "VstPluginHolder.h"
#include "rtas/CPluginControl.h"

// The record exchanged with the module for value texts (32 bytes).
struct VstValueTextRecord {
    float value;
    std::int32_t length;
    char text[24];
};
static_assert(sizeof(VstValueTextRecord) == 32);

class CPluginControl_VQVST : public CPluginControl_Linear {
public:
    static constexpr double kStep = 1.0 / 128.0;
    // effVendorSpecific indices of the two value-text requests.
    static constexpr std::int32_t kTextForValueIndex = 3;
    static constexpr std::int32_t kValueFromTextIndex = 4;

    // plugin: the process's holder, which outlives the control.
    CPluginControl_VQVST(OSType id, const char* names, double defaultValue, VstPluginHolder& plugin,
                         std::int32_t parameterIndex);
    ~CPluginControl_VQVST() override;

    std::int32_t GetParameterIndex() const { return m_parameterIndex; }

protected:
    // The module's value for the text; else the text read as a decimal number
    // (0 when it holds none). An empty or missing text is 0.
    double ValueFromText(const char* text) override;
    // The module's text for the value, else the value with two decimals;
    // written within the length bytes the kit gives, always terminated.
    void TextForValue(double value, char* buffer, std::int32_t length) override;

private:
    VstPluginHolder& m_plugin;
    std::int32_t m_parameterIndex;
};
