/*
 * Describes the adaptor's plug-in to the host from one configuration. The constructor sets the
 * names, IDs and version, BuildEffectTypes adds at most one effect type, and that type carries the
 * function from which processes are later created.
 */
#include "CVellocRTASGroup.h"

#include "CVellocRTASProcess.h"
#include "rtas/KitEntryPoints.h"

namespace {
constexpr std::int32_t kGroupOption = 14;
constexpr std::int32_t kSampleRateSupport = 6;
constexpr std::int32_t kAuxiliaryOutputsOption = 41;
} // namespace

CVellocRTASGroup::CVellocRTASGroup(const VstAdaptorConfig& config) : m_config(config) {
    DefineManufacturerNamesAndID(m_config.manufacturerNames.c_str(), m_config.manufacturerID);
    DefinePlugInNamesAndVersion(m_config.plugInNames.c_str(), m_config.plugInVersion);
    AddGestalt(kGroupOption);
}

CVellocRTASGroup::~CVellocRTASGroup() = default;

void CVellocRTASGroup::BuildEffectTypes() {
    // A configuration without its module yields null, which is not added, so the group then offers
    // no effect type.
    if (CEffectType* type = CreateAdaptorEffectType(m_config))
        AddEffectType(type);
}

CEffectType* CreateAdaptorEffectType(const VstAdaptorConfig& config) {
    if (!config.modulePresent)
        return nullptr;
    auto* type = new CEffectTypeRTAS(config.typeID, config.productID, config.category);
    type->DefineTypeNames(config.typeNames.c_str());
    type->DefineSampleRateSupport(kSampleRateSupport);
    type->DefineStemFormats(kStemFormatStereo, kStemFormatStereo);
    // Depends on the same configuration flag that makes the process add its auxiliary stems in
    // BuildOutputs.
    if (config.auxiliaryOutputs)
        type->AddGestalt(kAuxiliaryOutputsOption);
    type->AttachEffectProcessCreator(&CreateAdaptorProcess);
    return type;
}

CEffectProcess* CreateAdaptorProcess() {
    return new CVellocRTASProcess();
}

// The kit's NewPlugIn builds the plug-in's group here.
CProcessGroupInterface* CreateAdaptorGroup() {
    return new CVellocRTASGroup();
}
