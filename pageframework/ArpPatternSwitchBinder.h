// Ties the arpeggio pattern picture to the pattern-number parameter: a
// hidden proxy (sub id 990) follows the parameter, and each refresh of it
// gives the picture the pattern's number and, for a user pattern, its data
// read from the arpeggio pattern section. The layer owns its binders.
#pragma once

class CHfcControl;
class CQWCtrlArpPat;
class QJSynthLayer;

namespace W35807 {
class IGlobalArraySection;
}

class ArpPatternSwitchBinder {
public:
    static constexpr int kProxySubId = 990;

    // patterns: the section the user patterns are read from; null takes the
    // page's synthesizer's arpeggio pattern section at each refresh.
    ArpPatternSwitchBinder(QJSynthLayer* page, CQWCtrlArpPat* control, int patternId,
                           W35807::IGlobalArraySection* patterns = nullptr);
    virtual ~ArpPatternSwitchBinder() = default;
    ArpPatternSwitchBinder(const ArpPatternSwitchBinder&) = delete;
    ArpPatternSwitchBinder& operator=(const ArpPatternSwitchBinder&) = delete;

    // A pattern record of this binder's picture: its number written to the
    // pattern parameter in the page's section kind.
    virtual bool OnGraphChanged(CHfcControl* control, void* payload);
    // The refreshed proxy: the picture shows that pattern; the page is dirty.
    virtual bool OnParamChanged(CHfcControl* proxy, int paramId);

private:
    W35807::IGlobalArraySection* Patterns() const;

    QJSynthLayer* m_page;
    CQWCtrlArpPat* m_control;
    int m_patternId;
    W35807::IGlobalArraySection* m_patterns;
};
