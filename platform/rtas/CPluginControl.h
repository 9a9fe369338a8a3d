// Controls that a process shows the host. A control value is a signed 32-bit
// number over the whole range; what it stands for is the control's own.
#pragma once

#include <cstdint>
#include <string>

#include "RtasKitTypes.h"

class CPluginControl {
public:
    CPluginControl(OSType id, const char* names, bool automatable);
    virtual ~CPluginControl();

    OSType GetID() const { return m_id; }
    // Names separated by newlines, longest first.
    const std::string& GetNames() const { return m_names; }
    bool IsAutomatable() const { return m_automatable; }
    std::int32_t GetValue() const { return m_value; }
    void SetValue(std::int32_t value) { m_value = value; }
    virtual std::int32_t GetDefaultValue() const = 0;

    // The text the host shows for a value, into a buffer of maxLength bytes
    // (terminator included).
    virtual void GetValueString(char* buffer, std::int32_t maxLength, std::int32_t value) = 0;
    // The value a typed text stands for.
    virtual std::int32_t GetValueFromString(const char* text) = 0;

private:
    OSType m_id;
    std::string m_names;
    bool m_automatable;
    std::int32_t m_value = 0;
};

// A control over a continuous range from min to max, stepped by step. Its
// texts come from the continuous value; a subclass changes them through
// ValueFromText and TextForValue.
class CPluginControl_Linear : public CPluginControl {
public:
    CPluginControl_Linear(OSType id, const char* names, double min, double max, double step,
                          double defaultValue, bool automatable);
    ~CPluginControl_Linear() override;

    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    double GetStep() const { return m_step; }
    std::int32_t GetDefaultValue() const override;

    // Control value and continuous value, over the whole 32-bit range.
    double ConvertControlToContinuous(std::int32_t value) const;
    std::int32_t ConvertContinuousToControl(double continuous) const;

    void GetValueString(char* buffer, std::int32_t maxLength, std::int32_t value) final;
    std::int32_t GetValueFromString(const char* text) final;

protected:
    // The continuous value a text stands for (default: the decimal number,
    // read without the locale).
    virtual double ValueFromText(const char* text);
    // Writes the text for a continuous value into buffer, which holds length
    // bytes, terminator included (default: six significant digits, written
    // without the locale).
    virtual void TextForValue(double value, char* buffer, std::int32_t length);

private:
    double m_min;
    double m_max;
    double m_step;
    double m_default;
};
