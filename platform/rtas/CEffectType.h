// An effect type that a plug-in group offers the host: its ids, names,
// category, channel formats and options, and the creator of its processes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RtasKitTypes.h"

class CEffectProcess;

// Creates one process of the type; the caller owns it.
using ProcessCreator = CEffectProcess* (*)();

class CEffectType {
public:
    CEffectType(OSType typeID, OSType productID, std::int32_t category);
    virtual ~CEffectType();

    // Names separated by newlines, longest first.
    void DefineTypeNames(const char* names);
    void DefineSampleRateSupport(std::int32_t support);
    // Declaring stem formats also adds option 29.
    void DefineStemFormats(std::int32_t input, std::int32_t output);
    // Option 41 (auxiliary outputs) also brings option 30.
    void AddGestalt(std::int32_t option);
    void AttachEffectProcessCreator(ProcessCreator creator);

    // What the host reads.
    OSType GetTypeID() const { return m_typeID; }
    OSType GetProductID() const { return m_productID; }
    std::int32_t GetCategory() const { return m_category; }
    const std::string& GetTypeNames() const { return m_names; }
    std::int32_t GetSampleRateSupport() const { return m_sampleRateSupport; }
    std::int32_t GetInputStemFormat() const { return m_inputFormat; }
    std::int32_t GetOutputStemFormat() const { return m_outputFormat; }
    const std::vector<std::int32_t>& GetGestalts() const { return m_gestalts; }
    bool HasGestalt(std::int32_t option) const;
    // A new process, or null when no creator is attached.
    CEffectProcess* CreateProcess() const;

private:
    OSType m_typeID;
    OSType m_productID;
    std::int32_t m_category;
    std::string m_names;
    std::int32_t m_sampleRateSupport = 0;
    std::int32_t m_inputFormat = -1;
    std::int32_t m_outputFormat = -1;
    std::vector<std::int32_t> m_gestalts;
    ProcessCreator m_creator = nullptr;
};

// The type of a process that renders on the host's processor.
class CEffectTypeRTAS : public CEffectType {
public:
    CEffectTypeRTAS(OSType typeID, OSType productID, std::int32_t category);
};
