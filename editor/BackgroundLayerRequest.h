// One request queued for the root screen's idle step: what to open, with up
// to three arguments.
#pragma once

struct BackgroundLayerRequest {
    // 0 about box, 1 list browser (type, section kind, parameter id), 2 write
    // dialog, 3 parameter-value browser (type, section kind, parameter id),
    // 4 big browser (category or -1); any other code is dropped.
    int code = 0;
    int first = 0;
    int second = 0;
    int third = 0;
};

enum BackgroundLayerRequestCode {
    kRequestAboutBox = 0,
    kRequestRedBrowser = 1,
    kRequestWriteBrowser = 2,
    kRequestParamBrowser = 3,
    kRequestBigBrowser = 4,
};
