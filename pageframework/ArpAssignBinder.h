// Ties the arpeggio assignment strip of the sixteen timbres or tracks to one
// parameter per step. Each parameter has a hidden proxy on the page (sub id
// 100 + step); the page offers every refreshed proxy to the binder, which
// copies its value into the step. The layer owns its binders.
#pragma once

#include <vector>

class CHfcControl;
class CQWCtrlArpAssign;
class QJSynthLayer;

class ArpAssignBinder {
public:
    static constexpr int kStepCount = 16;
    static constexpr int kProxySubId = 100;

    // Reads at most 16 step ids, stopping after the first -1 (which is kept),
    // and never past what the caller gave. Makes the proxies on the page.
    ArpAssignBinder(QJSynthLayer* page, CQWCtrlArpAssign* control, const std::vector<int>& stepIds);
    virtual ~ArpAssignBinder() = default;
    ArpAssignBinder(const ArpAssignBinder&) = delete;
    ArpAssignBinder& operator=(const ArpAssignBinder&) = delete;

    // A step record (ArpAssignStep) of this binder's strip: the step's
    // parameter written in the page's section kind; true when it has one.
    virtual bool OnGraphChanged(CHfcControl* control, void* payload);
    // A refreshed proxy of one of the step ids sets the step its sub id names.
    virtual bool OnParamChanged(CHfcControl* proxy, int paramId);

    const std::vector<int>& Steps() const { return m_steps; }

private:
    QJSynthLayer* m_page;
    CQWCtrlArpAssign* m_control;
    std::vector<int> m_steps;
};
