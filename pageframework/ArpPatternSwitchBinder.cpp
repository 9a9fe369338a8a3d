#include "pageframework/ArpPatternSwitchBinder.h"

#include "controls/CQWCtrlArpPat.h"
#include "model/IBank.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/GraphBinderProxy.h"
#include "pageframework/QJSynthLayer.h"

namespace {
// The instrument's user patterns follow the five presets in the section's bank.
constexpr int kUserPatternCount = 1028;
} // namespace

ArpPatternSwitchBinder::ArpPatternSwitchBinder(QJSynthLayer* page, CQWCtrlArpPat* control,
                                               int patternId,
                                               W35807::IGlobalArraySection* patterns)
    : m_page(page), m_control(control), m_patternId(patternId), m_patterns(patterns) {
    MakeGraphBinderProxy(page, patternId, kProxySubId, 10, 1000, -100, 100);
}

W35807::IGlobalArraySection* ArpPatternSwitchBinder::Patterns() const {
    if (m_patterns)
        return m_patterns;
    W35807::IRemoteSynth* synth = m_page ? m_page->GetSynth() : nullptr;
    return synth ? synth->GetArpPatternSection() : nullptr;
}

bool ArpPatternSwitchBinder::OnGraphChanged(CHfcControl* control, void* payload) {
    if (!m_control || control != m_control || !payload || !m_page || m_patternId == -1)
        return false;
    const ArpPatGraphRecord& record = *static_cast<const ArpPatGraphRecord*>(payload);
    m_page->SetParamValue(m_page->GetSectionKind(), m_patternId, record.number);
    return true;
}

bool ArpPatternSwitchBinder::OnParamChanged(CHfcControl* proxy, int paramId) {
    if (!m_control || !proxy || paramId == -1 || paramId != m_patternId)
        return false;
    if (proxy->GetTag() < kProxySubId)
        return false;
    ArpPatGraphRecord record;
    record.number = proxy->GetValue();
    const int user = record.number - CQWCtrlArpPat::kFirstUserPattern;
    // Only a pattern the section holds is copied, and through its record,
    // which reads under the memory image lock: the MIDI thread may be
    // storing a received pattern at the same time.
    if (user >= 0 && user < kUserPatternCount) {
        W35807::IGlobalArraySection* patterns = Patterns();
        W35807::IBank* bank = patterns ? patterns->GetBank() : nullptr;
        W35807::ISound* sound = bank ? bank->GetSound(record.number) : nullptr;
        if (sound)
            sound->Read(record.bytes, 0, ArpPatGraphRecord::kPatternSize);
    }
    m_control->SetPattern(&record, true);
    if (m_page)
        m_page->SetDirty(true);
    return true;
}
