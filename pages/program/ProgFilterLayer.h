// The Program-mode filter page. For each oscillator a code-built row of
// panes across the top shows the filter routing with its picture, the filter
// envelope graph, and filters A and B with their response graphs and type
// selectors; below them the lower tab bar holds eight layout-built tab pages
// (filters, keyboard tracking and modulation, LFO modulation, filter
// envelope; first oscillator, then second).
//
// The page keeps, at once rather than through its queue, filter B's enabled
// state (Serial and Parallel routings only; the second oscillator only in
// Double mode), the graphs' types and points, and the order of the keyboard
// tracks' break keys.
//
// Threads: everything runs on the UI thread under the UI lock (control
// input, the synthesizer's and sections' notifications, the idle step). The
// immediate observers run with the section's sink lock held: the rules reach
// their controls through pointers kept at build time, never through the
// layer's control map, whose lock comes before the sink lock.
#pragma once

#include <cstdint>

#include "pages/program/ProgEditLayer.h"

class CHfcDrawContext;
class CQWCtrlZE01FilterGraph;

class ProgFilterLayer : public ProgEditLayer {
public:
    static constexpr int kRoutingId = 0x0700;       // 0 Single, 1 Serial, 2 Parallel, 3 24dB
    static constexpr int kEnvelopeGraphId = 103680; // + oscillator
    static constexpr int kFilterGraphId = 103682;   // + 2 x oscillator + filter
    static constexpr int kBypassType = 4;           // the graph's type while bypassed
    static constexpr int kResonanceOrigin = 99;     // graph y of resonance 0
    static constexpr int kRoutingX[2] = {166, 566}; // routing picture per oscillator
    static constexpr int kRoutingY = 5;
    static constexpr float kDisabledRoutingOpacity = 0.3f;
    static constexpr const char* kRoutingImage = "Image_FilterRouting";
    static constexpr int kTabKeys[8] = {1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055};

    explicit ProgFilterLayer(W35807::IRemoteSynth* synth);
    ~ProgFilterLayer() override;

    // Close: the kept control pointers are dropped with the controls.
    bool OnDestroy() override;
    // Open: panes, tab pages, a forced refresh of every bound control, every
    // dependent control, then the base's Open.
    bool OnCreate() override;
    // The routing pictures over the panes.
    void DrawOverlay(CHfcDrawContext* context) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    void UpdateEnableStates() override;

    // A routing edit updates its filter B at once.
    void OnControlValueChanged(CHfcControl* control, int value) override;
    // A filter graph's moved point {index, y, x} is written as frequency
    // x / 2 and resonance max(y, 99) - 99, and the point goes back to the
    // graph with y at least 99.
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    // Immediate observers: dependent controls at once, then the queued event.
    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    void OnSectionChanged(W35807::ISection* section) override;
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // A forced refresh sets a control's enabled state from the model's
    // flags; for the controls the page's rules govern (routings, filter
    // types) the rule is applied again so that it keeps the last word.
    void UpdateCustomControl(CHfcControl* control, W35807::ISection* section, int paramId) override;

    // The dependent controls of one parameter; -1 for all of them.
    void UpdateDependentControls(int id);
    // Filter B of the oscillator of a routing id (1792 or 5888) enabled or
    // disabled, and its routing picture redrawn.
    void UpdateFilterBControls(int routingId);
    // Draws one oscillator's routing picture into the page's surface at once
    // and marks that rectangle for the screen.
    void RedrawRoutingImage(int oscillator);
    // Graph n (0 to 3) of a filter type id: type 4 while bypassed.
    void UpdateGraphType(int typeId);
    void UpdateGraphPoint(int graph);
    // Keeps the filter keyboard tracks' break keys in order.
    void OrderBreakKeys(int id, int value);

    // Graph n: OSC1 A, OSC1 B, OSC2 A, OSC2 B; null before the panes exist.
    CQWCtrlZE01FilterGraph* GetFilterGraph(int n) const;

protected:
    void BuildPanes();
    void CreateTabs();
    void BuildFilterEGGraph(int oscillator, int x, int y, class QJControlCreater& creater);

private:
    // The frame of the routing value, -1 outside the picture's frames.
    int RoutingFrame(int value) const;
    // The picture's opacity for one oscillator: the second oscillator's
    // follows its routing selector's enabled state.
    float RoutingOpacity(int oscillator);
    void DrawRouting(CHfcDrawContext* context, int oscillator, int value, float opacity);
    void SetEnabled(int id, bool enabled);
    // The page's own control of a rule's id (routings, filter types, the
    // graphs); null for any other id or before the panes exist.
    CHfcControl* RuledControl(int id) const;

    CQWCtrlZE01FilterGraph* m_graphs[4] = {};
    CHfcControl* m_routings[2] = {};
    CHfcControl* m_types[4] = {};
    CHfcControl* m_envelopeGraphs[2] = {};
    int m_lastEnvelopeOscillator = -1;
};
