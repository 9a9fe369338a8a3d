// The effect routing graph and the arpeggio and step sequencer controls.
#include "controls/CHfcCtrlStepSeqPatCell.h"
#include "controls/CQWCtrlArpAssign.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/ControlFactoryTables.h"
#include "controls/QJControlCreater.h"
#include "controls/QJControlCreaterImages.h"

using namespace ControlFactory;

namespace {

// Each factory source has its own constant of this name in an unnamed namespace, so a new value
// must be entered in both to keep the disabled controls alike.
constexpr float kDisabledOpacity = 0.25f;

} // namespace

// Setup runs for each mode: one other than 0, 1 or 2 goes in with no source strip instead of
// stopping the method. Width is the caller's, while the height is fixed at 90.
CQWCtrlFxRoutingGraph* QJControlCreater::CreateFxRoutingGraph(int x, int y, int width, int mode,
                                                              int id) {
    auto* control = new CQWCtrlFxRoutingGraph;
    QWCtrlFxRoutingGraphParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = width;
    param.height = 90;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    // The program layout's source labels sit further left.
    if (mode == 0) {
        param.sourceStrip = FactoryImage(kImageFxSourceProgram);
        param.sourceOffsetX = -14;
    } else if (mode == 1 || mode == 2) {
        param.sourceStrip = FactoryImage(kImageFxSource);
        param.sourceOffsetX = 0;
    } else {
        // Both fields are set in each branch, so Setup gets a definite strip and offset whatever
        // the mode.
        param.sourceStrip = nullptr;
        param.sourceOffsetX = 0;
    }
    control->Setup(&param, id, 0);
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}

CQWCtrlArpPat* QJControlCreater::CreateArpPattern(int x, int y, int id) {
    auto* control = new CQWCtrlArpPat;
    QWCtrlArpPatParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    // Neither a size nor a label image is chosen here; Setup gets zeros and null for them.
    param.width = 0;
    param.height = 0;
    param.labelImage = nullptr;
    param.bgX = x;
    param.bgY = y;
    control->Setup(&param, id, 0);
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}

CQWCtrlArpAssign* QJControlCreater::CreateArpAssign(int x, int y, int id) {
    auto* control = new CQWCtrlArpAssign;
    QWCtrlArpAssignParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = 0;
    param.height = 0;
    // The one image this control is given. It is not tested here, so Setup also runs when the
    // lookup finds nothing.
    param.trackImage = FactoryImage(kImageArpTrack);
    param.bgX = x;
    param.bgY = y;
    control->Setup(&param, id, 0);
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}

CHfcCtrlStepSeqPatCell* QJControlCreater::CreateStepSeqCell(int x, int y, const char* imageName,
                                                            int cellCount, int id) {
    auto* control = new CHfcCtrlStepSeqPatCell;
    HfcCtrlStepSeqPatCellParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    // The size follows from the cell image.
    param.width = 0;
    param.height = 0;
    param.cellImage = FactoryImage(imageName);
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    // Passed on as it comes, with no range check, as the frame height is not worked out here and
    // nothing is divided by it.
    param.cellCount = cellCount;
    control->Setup(&param, id, 0);
    // Set whether or not Setup took effect, since its result is not looked at here.
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}
