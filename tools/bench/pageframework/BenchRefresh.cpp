// A page's forced refresh of 300 bound controls (100 value bars, 100 knobs
// with their text layout, 100 dropdowns refilled with 16 items each), and
// the same page's Show, which marks nothing dirty and refreshes them all.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "FakeSection.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "hfc/FontRegistry.h"
#include "pageframework/QJSynthLayer.h"

namespace {

constexpr int kPerKind = 100;

// The controls are bound to the section and listed in the layer by raw pointer. Members are
// destroyed in reverse order: controls, then layer, then section.
class Page {
public:
    Page() {
        AcquireFontRegistry();
        for (int i = 0; i < 3 * kPerKind; ++i) {
            // The same i serves as parameter id, row index and control id. With i = 5, 5 % 3 is 2:
            // a dropdown with range 0 to 15, so 16 items, and value 5. The value i % 16 fits the
            // -64 to 63 range too.
            section.AddParam(i, i % 3 == 2 ? 0 : -64, i % 3 == 2 ? 15 : 63);
            section.rows[i].kind = 7;
            section.values[i] = i % 16;
            CHfcControl* c = nullptr;
            switch (i % 3) {
            case 0:
                c = new CQWCtrlHorizontalValueBar();
                break;
            case 1:
                c = new QJKnob();
                break;
            default:
                c = new QJDropdownList();
                break;
            }
            c->Create(0, 0, 10, 10, i);
            // The vector owns the control from here on; the layer gets the bare pointer.
            controls.emplace_back(c);
            layer.AddControl(c, false);
            layer.BindControlToSection(c, &section, i);
        }
        layer.Create(0, 0, 100, 100, nullptr);
    }
    ~Page() {
        // Bindings and the layer's list are cleared while the controls still exist, since the
        // vector frees them only after this body.
        layer.UnbindAllControls();
        layer.RemoveAllControls(false);
        layer.Destroy();
        ReleaseFontRegistry();
    }
    pftest::FakeSection section;
    QJSynthLayer layer{nullptr};
    std::vector<std::unique_ptr<CHfcControl>> controls;
};

void BM_ForcedRefresh300(benchmark::State& state) {
    Page page;
    for (auto _ : state)
        page.layer.RefreshAllControls(nullptr, true);
    state.SetItemsProcessed(state.iterations() * 3 * kPerKind);
}
BENCHMARK(BM_ForcedRefresh300);

void BM_Show300(benchmark::State& state) {
    Page page;
    for (auto _ : state) {
        // Hiding only sets up the next Show, so its time is left out.
        state.PauseTiming();
        page.layer.Hide(false);
        state.ResumeTiming();
        page.layer.Show(false);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kPerKind);
}
BENCHMARK(BM_Show300);

} // namespace

BENCHMARK_MAIN();
