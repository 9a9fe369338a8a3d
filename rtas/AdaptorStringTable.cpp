// The adaptor library's string table. Entry 1 is the configuration: the
// plug-in names, the VST module's path under the common program files folder,
// the effect type's id, the category keyword and the auxiliary outputs switch,
// separated by tabs.
#include "rtas/RtasStringTable.h"

extern "C" __attribute__((visibility("default"))) const RtasStringEntry RtasStringTable[] = {
    {1, "Lumo Plug-In FX\nLUFX\tPELK\\Plug-Ins\\VST\\Lumo Plug-In FX.so\tVLQF\tnone\t0"},
    {0, nullptr},
};
