// The adaptor's plug-in group: declares the manufacturer and the plug-in to
// the host and, when the configured VST module exists, the one effect type
// whose processes are adaptor processes.
#pragma once

#include "VstAdaptorConfig.h"
#include "rtas/CEffectGroup.h"

class CEffectProcess;

class CVellocRTASGroup : public CEffectGroupMIDI {
public:
    // The group reads the configuration only while it is built.
    explicit CVellocRTASGroup(const VstAdaptorConfig& config = AdaptorConfig());
    ~CVellocRTASGroup() override;

    void BuildEffectTypes() override;

private:
    const VstAdaptorConfig& m_config;
};

// The effect type of the configuration; null when its module is not present.
CEffectType* CreateAdaptorEffectType(const VstAdaptorConfig& config = AdaptorConfig());
// A new adaptor process; the effect type calls it for every instance.
CEffectProcess* CreateAdaptorProcess();
