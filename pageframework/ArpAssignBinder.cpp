/*
 * Carries values both ways between the strip and the parameters, pairing them by position in
 * m_steps. An edited step goes out through the page as a parameter value, and a refreshed proxy
 * comes back into the step its tag names. The page and the strip are only pointed to, so both must
 * be alive whenever the binder is called.
 */
#include "pageframework/ArpAssignBinder.h"

#include <algorithm>
#include <cstddef>

#include "controls/CQWCtrlArpAssign.h"
#include "pageframework/GraphBinderProxy.h"
#include "pageframework/QJSynthLayer.h"

ArpAssignBinder::ArpAssignBinder(QJSynthLayer* page, CQWCtrlArpAssign* control,
                                 const std::vector<int>& stepIds)
    : m_page(page), m_control(control) {
    const std::size_t n = std::min<std::size_t>(kStepCount, stepIds.size());
    for (std::size_t i = 0; i < n; ++i) {
        m_steps.push_back(stepIds[i]);
        if (stepIds[i] == -1)
            break;
    }
    // Step 3, for example, gets sub id 103, and OnParamChanged subtracts 100 to find step 3 again.
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        MakeGraphBinderProxy(page, m_steps[i], kProxySubId + static_cast<int>(i), 10, 1000, -100,
                             100);
}

bool ArpAssignBinder::OnGraphChanged(CHfcControl* control, void* payload) {
    if (!m_control || control != m_control || !payload || !m_page)
        return false;
    const ArpAssignStep& step = *static_cast<const ArpAssignStep*>(payload);
    if (step.index < 0 || static_cast<std::size_t>(step.index) >= m_steps.size() ||
        m_steps[step.index] == -1)
        return false;
    m_page->SetParamValue(m_page->GetSectionKind(), m_steps[step.index], step.value);
    return true;
}

bool ArpAssignBinder::OnParamChanged(CHfcControl* proxy, int paramId) {
    if (!m_control || !proxy || paramId == -1)
        return false;
    if (std::find(m_steps.begin(), m_steps.end(), paramId) == m_steps.end())
        return false;
    // A lower tag would give a negative step index.
    if (proxy->GetTag() < kProxySubId)
        return false;
    const int index = proxy->GetTag() - kProxySubId;
    ArpAssignStep step{};
    // The step is read first so that only its value changes and its other fields go back as they
    // were.
    if (m_control->GetStep(&step, index)) {
        step.value = proxy->GetValue();
        m_control->SetStep(index, step, true);
    }
    return true;
}
