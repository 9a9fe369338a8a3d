// Ties a timbre's or track's category picture to its program, three more of
// its parameters and an optional page-wide one. Each has a hidden proxy on
// the page (sub id 990); each refresh of one sets its value in the picture,
// the program also the program's category. The layer owns its binders.
#pragma once

class CHfcControl;
class CQWCtrlCatImage;
class QJSynthLayer;

namespace W35807 {
class IRemoteSynth;
}

class CategoryImageBinder {
public:
    static constexpr int kProxySubId = 990;
    static constexpr int kListCount = 5;
    static constexpr int kMultiKind = 4;

    // The five parameters are base, base + 9, base + 3, base + 33 and extraId
    // (-1: none).
    CategoryImageBinder(QJSynthLayer* page, CQWCtrlCatImage* control, W35807::IRemoteSynth* synth,
                        int base, int extraId);
    virtual ~CategoryImageBinder() = default;
    CategoryImageBinder(const CategoryImageBinder&) = delete;
    CategoryImageBinder& operator=(const CategoryImageBinder&) = delete;

    // Six ints of this binder's picture: values 1 to 5 written to the five
    // parameters in the page's section kind; true when anything was written.
    virtual bool OnGraphChanged(CHfcControl* control, void* payload);
    // A refreshed proxy of one of the five ids sets its value in the picture.
    virtual bool OnParamChanged(CHfcControl* proxy, int paramId);

    int Id(int index) const { return m_ids[index]; }

private:
    QJSynthLayer* m_page;
    CQWCtrlCatImage* m_control;
    W35807::IRemoteSynth* m_synth;
    int m_ids[kListCount];
};
