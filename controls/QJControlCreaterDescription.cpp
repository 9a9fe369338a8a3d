// One control from one layout description, through the create operations.
#include "controls/CQWCtrlCatImage.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/CQWCtrlVeloZoneGraph.h"
#include "controls/QJControlCreater.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"

CHfcControl* QJControlCreater::CreateFromDescription(const ControlDescription& d) {
    const int id = d.parameter;
    switch (d.GetTypeCode()) {
    case kDescCheckBox:
        return CreateCheckBox(d.x, d.y, id, 0);
    case kDescEditText:
        return CreateEditTextBySize(d.x, d.y, d.w, d.h, id, false);
    case kDescPush:
        return CreateSwitch(d.x, d.y, d.name, 2, id, 0);
    case kDescKeyTrk:
        // The width field carries the graph's variant.
        return CreateKeyTrackGraph(d.x, d.y, d.w, id);
    case kDescVeloZone:
        return CreateVelocityZoneGraph(d.x, d.y, id, true);
    case kDescVeloZoneDrum:
        return CreateVelocityZoneGraph(d.x, d.y, id, false);
    case kDescCatImage:
        return CreateCategoryImage(d.x, d.y, id);
    default:
        // Unknown kinds, and the kinds that make no control here.
        return nullptr;
    }
}
