// browse tests
#include "RemoteSynthFixture.h"
