// The tab page every mode page derives from: a hook for the page's page-menu
// items, the lower tab bar of its layout-built tab pages, painting of its
// framed panes between background and overlay, an immediate refresh of the
// whole page when the instrument's stored data change, and selector clicks
// that reach the root screen one or two levels up.
#pragma once

#include <vector>

#include "pageframework/CTabPageLayer.h"
#include "pageframework/PageMenuItem.h"

class EditTabPageLayerBase : public CTabPageLayer {
public:
    static constexpr int kTabX = 7;
    static constexpr int kTabHeight = 34;
    static constexpr int kTabGap = 5;
    static constexpr int kTab2X = 5;
    static constexpr int kTab2Height = 32;
    static constexpr int kTab2Gap = 3;
    static constexpr int kTab2MaxWidth = 800;

    EditTabPageLayerBase(W35807::IRemoteSynth* synth, const char* name)
        : CTabPageLayer(synth, name) {}

    // Appends the page's items to the page menu; the base has none.
    virtual void AppendPageMenuItems(std::vector<PageMenuItem>& /*items*/) {}
    // Creates the page's lower tab bar at (7, y) from the named tab image;
    // true even when the image is missing (the bar then has no image).
    virtual bool CreateTabBar(const char* tabImageName, int y, int tabWidth);
    // A wider variant at (5, y) with drawn tab frames for tabCount tabs.
    virtual bool CreateTabBar2(const char* tabImageName, int y, int tabWidth, int tabCount);

    // Background, owned panes (image or fill, the selected framed pane
    // outlined in red), overlay, controls.
    void Paint() override;
    // Refreshes every bound control of the page at once.
    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;

protected:
    IRootScreen* FindRootScreen() override;

private:
    bool MakeTabBar(const char* tabImageName, int x, int y, int tabWidth, int tabHeight, int gap,
                    bool frames, int tabCount, int maxWidth);
};
