// The hidden stand-in through which a graph binder follows one parameter: a
// value bar off the page, bound like any control, whose refreshes the page
// offers to its binders.
#pragma once

class CHfcControl;
class QJSynthLayer;

// Makes the proxy for paramId (nothing for -1): a 96-wide value bar on the
// page's background, moved below the page area at (x, y) with zero size,
// with the parameter as id and subId; enabled, hidden, added to the page,
// bound in the page's section kind (or in `kind` when it is not -1) and
// refreshed with force. The page owns it as one of its children.
CHfcControl* MakeGraphBinderProxy(QJSynthLayer* page, int paramId, int subId, int x, int y,
                                  int minimum, int maximum, int kind = -1);
