// The timbre parameter page of Combination mode and the track parameter page
// of SEQ mode: a "Scale" pane (scale type, key, random) above a lower tab bar
// of four layout-built tab pages with one parameter per row and one column
// per timbre (track).
#pragma once

#include <vector>

#include "pages/combimulti/CombiMultiLayerBase.h"

class QJControlContainer;

class CombiMultiTrackParamLayer : public CombiMultiLayerBase {
public:
    static constexpr int kTabCount = 4;

    // Builds the Scale pane and the tab pages, then registers the page.
    bool OnCreate() override;
    // Sub-pages built before the page joined a window follow it there.
    void OnMoved(int x, int y) override;

    virtual int GetTimbreParamBase(int index) = 0;
    // The scale parameter of a role (0 type, 1 key, 2 random); -1 otherwise.
    virtual int GetParamId(int role) = 0;

    void CreateScalePane();
    void CreateTabPages();

protected:
    CombiMultiTrackParamLayer(W35807::IRemoteSynth* synth, int sectionKind, bool timbreGroups)
        : CombiMultiLayerBase(synth, sectionKind, timbreGroups) {}

    // The layout keys of the four tab pages, in tab order.
    virtual const int* TabLayoutKeys() const = 0;
    // A new, empty tab page of the mode's class.
    virtual CTabPageLayer* NewTabPage() = 0;

private:
    QJControlContainer* MakeContainer(const char* image, int x, int y, int w, int h);
    void Place(CHfcControl* control, QJControlContainer* container);
};

class CombiTimbreParamLayer : public CombiMultiTrackParamLayer {
public:
    explicit CombiTimbreParamLayer(W35807::IRemoteSynth* synth);
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    int GetTimbreParamBase(int index) override { return (index + 9) * 256; }
    int GetParamId(int role) override;

protected:
    const int* TabLayoutKeys() const override;
    CTabPageLayer* NewTabPage() override;
};

class MultiTimbreParamLayer : public CombiMultiTrackParamLayer {
public:
    explicit MultiTimbreParamLayer(W35807::IRemoteSynth* synth);
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    int GetTimbreParamBase(int index) override { return (index + 8) * 256; }
    int GetParamId(int role) override;

protected:
    const int* TabLayoutKeys() const override;
    CTabPageLayer* NewTabPage() override;
};
