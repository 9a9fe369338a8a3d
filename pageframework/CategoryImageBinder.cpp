/*
 * Keeps a category picture and five page parameters in step in both directions. An edit in the
 * picture arrives as six ints and is written to the parameters; a refreshed proxy goes the other
 * way and changes its entry in the picture's data. Entry 0, the program's category, is derived
 * here and is not written to a parameter.
 */
#include "pageframework/CategoryImageBinder.h"

#include <cstdint>

#include "controls/CQWCtrlCatImage.h"
#include "model/SoundReferences.h"
#include "pageframework/GraphBinderProxy.h"
#include "pageframework/QJSynthLayer.h"

namespace {
constexpr int kProgram = 0, kThird = 2;
constexpr std::int32_t kProgramMode = 2;
} // namespace

// A base of -1 is tested before the offsets are added, since -1 + 9 would otherwise bind the
// unrelated id 8.
CategoryImageBinder::CategoryImageBinder(QJSynthLayer* page, CQWCtrlCatImage* control,
                                         W35807::IRemoteSynth* synth, int base, int extraId)
    : m_page(page), m_control(control), m_synth(synth),
      m_ids{base, base == -1 ? -1 : base + 9, base == -1 ? -1 : base + 3,
            base == -1 ? -1 : base + 33, extraId} {
    for (int id : m_ids)
        MakeGraphBinderProxy(page, id, kProxySubId, 10, 1000, -100, 100);
}

bool CategoryImageBinder::OnGraphChanged(CHfcControl* control, void* payload) {
    if (!m_control || control != m_control || !payload || !m_page)
        return false;
    const auto* values = static_cast<const std::int32_t*>(payload);
    bool wrote = false;
    // Id i takes value i + 1, because value 0 is the category.
    for (int i = 0; i < kListCount; ++i)
        if (m_ids[i] != -1)
            wrote |= m_page->SetParamValue(m_page->GetSectionKind(), m_ids[i], values[i + 1]);
    return wrote;
}

bool CategoryImageBinder::OnParamChanged(CHfcControl* proxy, int paramId) {
    if (!m_control || !proxy || paramId == -1)
        return false;
    int list = -1;
    for (int i = 0; i < kListCount && list == -1; ++i)
        if (m_ids[i] == paramId)
            list = i;
    if (list == -1 || proxy->GetTag() < kProxySubId)
        return false;
    std::int32_t values[6] = {};
    // SetData takes the full set, so the current six are read first to keep the entries that did
    // not change.
    m_control->GetData(values);
    const int v = proxy->GetValue();
    if (list == kProgram) {
        values[1] = v;
        // A value that names no program has no category.
        std::int32_t bank = 0, number = 0;
        values[0] = IndexToBankAndNumber(v, &bank, &number, kProgramMode)
                        ? GetSoundCategoryByBank(m_synth, kProgramMode, bank, number, nullptr)
                        : -1;
    } else if (list == kThird && m_page && m_page->GetSectionKind() == kMultiKind) {
        // In this section kind values from 2 up move down by one: 1 and 2 both give 1, and 3 gives
        // 2.
        values[3] = v >= 2 ? v - 1 : v;
    } else {
        values[list + 1] = v;
    }
    m_control->SetData(values, true);
    if (m_page)
        m_page->SetDirty(true);
    return true;
}
