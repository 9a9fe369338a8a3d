// OLE for the process, for file drops onto framework windows. While it is
// initialized one empty drag context object exists; it is the first argument
// of every drag-listener call, and listeners only pass it on.
#pragma once

class CHfcDragContext {};

// The first call makes the drag context object and initializes OLE; every
// call counts. True when the drag context object exists.
bool HfcOleInit();
// Counts one call of HfcOleInit off. The call that balances the first ends OLE,
// deletes the drag context object and answers true; others answer whether the
// count is still 0 or more.
bool HfcOleUninit();
// The drag context object; null while OLE is not initialized through HfcOleInit.
CHfcDragContext* HfcGetDragContext();
