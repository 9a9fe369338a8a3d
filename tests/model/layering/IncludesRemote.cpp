// Compiled with the model's own include path: a model source that includes a
// header of the remote synthesizer must not build.
#include "remote/CRemoteSynthImpl.h"
