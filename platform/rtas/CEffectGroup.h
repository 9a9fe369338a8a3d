// A plug-in's group: the manufacturer and plug-in it declares to the host,
// its options and its effect types. The kit's NewPlugIn builds it through
// the plug-in's factory and then runs BuildEffectTypes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CEffectType.h"
#include "RtasKitTypes.h"

class IKitHost;

// What the host sees of a group.
class CProcessGroupInterface {
public:
    virtual ~CProcessGroupInterface() = default;
    // The group's first operation: creates its effect types.
    virtual void BuildEffectTypes() = 0;

    virtual const std::string& GetManufacturerNames() const = 0;
    virtual OSType GetManufacturerID() const = 0;
    virtual const std::string& GetPlugInNames() const = 0;
    virtual std::int32_t GetPlugInVersion() const = 0;
    virtual const std::vector<std::int32_t>& GetGestalts() const = 0;
    virtual int GetNumEffectTypes() const = 0;
    virtual CEffectType* GetEffectType(int index) const = 0;
};

class CEffectGroup : public CProcessGroupInterface {
public:
    CEffectGroup();
    ~CEffectGroup() override;

    void DefineManufacturerNamesAndID(const char* names, OSType id);
    void DefinePlugInNamesAndVersion(const char* names, std::int32_t version);
    void AddGestalt(std::int32_t option);
    // The group owns the type from here on.
    void AddEffectType(CEffectType* type);

    const std::string& GetManufacturerNames() const override { return m_manufacturerNames; }
    OSType GetManufacturerID() const override { return m_manufacturerID; }
    const std::string& GetPlugInNames() const override { return m_plugInNames; }
    std::int32_t GetPlugInVersion() const override { return m_plugInVersion; }
    const std::vector<std::int32_t>& GetGestalts() const override { return m_gestalts; }
    int GetNumEffectTypes() const override { return static_cast<int>(m_types.size()); }
    CEffectType* GetEffectType(int index) const override;

private:
    std::string m_manufacturerNames;
    OSType m_manufacturerID = 0;
    std::string m_plugInNames;
    std::int32_t m_plugInVersion = 0;
    std::vector<std::int32_t> m_gestalts;
    std::vector<std::unique_ptr<CEffectType>> m_types;
};

// A group whose processes take MIDI: it numbers its processes and keeps the
// MIDI node each one reports.
class CEffectGroupMIDI : public CEffectGroup {
public:
    CEffectGroupMIDI();
    ~CEffectGroupMIDI() override;

    // The next process number, from 1.
    std::int32_t AssignProcessNumber();
    void SetProcessMidiNode(std::int32_t processNumber, std::uint32_t nodeID);
    // 0 when the process reported none.
    std::uint32_t GetProcessMidiNode(std::int32_t processNumber) const;

    // The group of the plug-in that the kit opened last (null when none).
    static CEffectGroupMIDI* Current();

private:
    std::int32_t m_nextProcessNumber = 1;
    std::map<std::int32_t, std::uint32_t> m_nodes;
};
