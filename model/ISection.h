// The section interfaces: one block of the instrument's memory image with its
// parameter table, read, written, shown and transmitted by parameter id.
#pragma once

#include <cstdint>
#include <string>

#include "model/ParamInfo.h"

// The codes a section posts through its host's dispatcher to reach its sinks.
enum SectionNotification : std::uint32_t {
    kSectionChanged = 1,       // argument 0
    kParamInfoChanged = 2,     // argument: id
    kParamValueChanged = 3,    // argument: id
};

// Bits of the write flags of SetValueEx and SetValueTextEx.
enum SectionWriteFlags : std::uint32_t {
    kWriteNotify = 0x1,        // run the change hook (notification 3 by default)
    kWriteTransmit = 0x2,      // run the send hook (a parameter change by default)
    kWriteReadOnly = 0x8000,   // write even a read-only row
    kWriteAll = 0xFF,          // what the plain setters pass
};

// Where a write comes from, handed to the change hook unchanged.
enum WriteOrigin : std::int32_t {
    kOriginLocal = 0,       // plain setters and the sections' own follow-up writes
    kOriginAutomation = 1,  // a knob change to report to the host as automation
    kOriginRemote = 2,      // a change received from the instrument
    kOriginShortMessage = 5,  // a short message passed on from the instrument
};

// The record a sound section's refresh receives after a mode change.
struct ModeChange {
    std::int32_t oldMode;
    std::int32_t newMode;
    std::int32_t changed;
};

// The current entry of an array section.
struct GlobalArraySelection {
    std::int32_t index;
    std::int32_t sub;
};

namespace W35807 {

class ISection;
class ISectionList;
class IBank;

// Observer of a section; always called on the UI thread. Registered by
// pointer, never owned; a sink removes itself before it is destroyed.
class ISectionSink {
public:
    virtual ~ISectionSink() = default;
    virtual void OnSectionChanged(ISection* section) = 0;
    virtual void OnParamInfoChanged(ISection* section, std::int32_t id) = 0;
    virtual void OnParamValueChanged(ISection* section, std::int32_t id) = 0;
};

// Lookups fail softly: an unknown id reads as 0 (texts as ""), row queries
// answer false or -1, and a refused write answers 0 and changes nothing.
class ISection {
public:
    virtual ~ISection() = default;
    virtual bool AddSink(ISectionSink* sink) = 0;
    virtual bool RemoveSink(ISectionSink* sink) = 0;
    virtual std::int32_t GetParamCount() = 0;
    virtual std::int32_t GetParamId(std::int32_t index) = 0;
    virtual std::int32_t GetParamIndex(std::int32_t id) = 0;
    virtual bool GetParamInfoByIndex(std::int32_t index, ParamInfo& out) = 0;
    virtual bool GetParamInfo(std::int32_t id, ParamInfo& out) = 0;
    virtual std::int32_t GetValue(std::int32_t id) = 0;
    virtual std::int32_t GetValueUnclamped(std::int32_t id) = 0;
    virtual std::int32_t SetValue(std::int32_t id, std::int32_t value) = 0;
    virtual std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                                    std::int32_t origin) = 0;
    virtual std::string GetValueText(std::int32_t id) = 0;
    virtual std::string SetValueText(std::int32_t id, const char* text) = 0;
    virtual std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                                       std::int32_t origin) = 0;
    virtual std::uint32_t GetSize() = 0;
    virtual std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t length) = 0;
    virtual std::uint32_t Write(const void* source, std::uint32_t offset, std::uint32_t length) = 0;
    virtual std::int32_t GetProgramKind() { return 0; }
};

// A section with effect slots, timbres or tracks and an oscillator part.
class ISoundSection : public ISection {
public:
    std::int32_t GetProgramKind() override = 0;
    // The section that owns a parameter id: the global section for ids with
    // bit 31 set, the real-time control section for knobs, an embedded slot,
    // timbre or track for its id base, else this section.
    virtual ISection* FindSubSection(std::int32_t id, ISection** out) = 0;
    virtual ISection* GetIFX1() = 0;
    virtual ISection* GetIFX2() = 0;
    virtual ISection* GetIFX3() = 0;
    virtual ISection* GetIFX4() = 0;
    virtual ISection* GetIFX5() = 0;
    virtual ISection* GetMFX1() = 0;
    virtual ISection* GetMFX2() = 0;
    virtual ISection* GetOscillatorSection() = 0;
    virtual ISectionList* GetTimbreList() = 0;
};

// A section over an array of equal entries with a current entry.
class IGlobalArraySection : public ISection {
public:
    virtual GlobalArraySelection* Select(GlobalArraySelection* out, std::int32_t index,
                                         std::int32_t subIndex) = 0;
    virtual GlobalArraySelection GetSelection() = 0;
    virtual std::int32_t GetCurrentIndex() = 0;
    virtual std::int32_t SelectIndex(std::int32_t index) = 0;
    virtual IBank* GetBank() = 0;
    virtual std::int32_t GetReservedZero() = 0;
    virtual std::uint8_t* GetCurrentEntry() = 0;
    virtual std::int32_t GetCurrentStep() = 0;
};

}  // namespace W35807
