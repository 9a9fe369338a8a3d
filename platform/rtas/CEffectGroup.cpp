/*
 * Collects what a plug-in declares about itself, together with its effect types, and hands it back
 * on request. Constructing a MIDI group makes it the current one, which is how processes built
 * afterwards find the group that numbers them.
 */
#include "CEffectGroup.h"

#include <algorithm>

namespace {
CEffectGroupMIDI* gCurrentGroup = nullptr;
}

CEffectGroup::CEffectGroup() = default;
CEffectGroup::~CEffectGroup() = default;

void CEffectGroup::DefineManufacturerNamesAndID(const char* names, OSType id) {
    m_manufacturerNames = names ? names : "";
    m_manufacturerID = id;
}

void CEffectGroup::DefinePlugInNamesAndVersion(const char* names, std::int32_t version) {
    m_plugInNames = names ? names : "";
    m_plugInVersion = version;
}

void CEffectGroup::AddGestalt(std::int32_t option) {
    // A repeated option is dropped, so the list keeps the order of first declaration.
    if (std::find(m_gestalts.begin(), m_gestalts.end(), option) == m_gestalts.end())
        m_gestalts.push_back(option);
}

void CEffectGroup::AddEffectType(CEffectType* type) {
    if (type)
        m_types.emplace_back(type);
}

CEffectType* CEffectGroup::GetEffectType(int index) const {
    if (index < 0 || index >= GetNumEffectTypes())
        return nullptr;
    return m_types[static_cast<std::size_t>(index)].get();
}

CEffectGroupMIDI::CEffectGroupMIDI() {
    gCurrentGroup = this;
}

CEffectGroupMIDI::~CEffectGroupMIDI() {
    // A newer group may have taken over the pointer already; destroying the older one must not
    // clear it.
    if (gCurrentGroup == this)
        gCurrentGroup = nullptr;
}

std::int32_t CEffectGroupMIDI::AssignProcessNumber() {
    return m_nextProcessNumber++;
}

void CEffectGroupMIDI::SetProcessMidiNode(std::int32_t processNumber, std::uint32_t nodeID) {
    m_nodes[processNumber] = nodeID;
}

std::uint32_t CEffectGroupMIDI::GetProcessMidiNode(std::int32_t processNumber) const {
    auto it = m_nodes.find(processNumber);
    return it == m_nodes.end() ? 0 : it->second;
}

CEffectGroupMIDI* CEffectGroupMIDI::Current() {
    return gCurrentGroup;
}
