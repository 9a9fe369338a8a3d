// The layouts of the layout-built pages. The pages that use them come later;
// until then the table is empty.
#include "hfc/PageLayoutTable.h"

const PageLayoutRecord* const g_pageLayouts = nullptr;
const int g_pageLayoutCount = 0;
