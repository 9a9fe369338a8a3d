// Built-in stereo samples: the drum samples of the drum kits and the
// multisamples of the program oscillators.
// The names here are neutral numbered placeholders of the table's exact size
// and form; the instrument's own names replace them without any code change.

#include "model/RomSampleTables.h"

// One entry a line, to be read beside its source.
// clang-format off
// {name, start offsets, cannot-reverse flag, reserved}
const RomStereoSampleRecord kRomStereoDrumSamples[kRomStereoDrumSampleCount] = {
    {"Stereo Drum Sample 01   ", 0, 0, {}},
    {"Stereo Drum Sample 02   ", 0, 0, {}},
    {"Stereo Drum Sample 03   ", 0, 0, {}},
    {"Stereo Drum Sample 04   ", 0, 0, {}},
    {"Stereo Drum Sample 05   ", 0, 0, {}},
    {"Stereo Drum Sample 06   ", 0, 0, {}},
    {"Stereo Drum Sample 07   ", 0, 0, {}},
    {"Stereo Drum Sample 08   ", 0, 0, {}},
    {"Stereo Drum Sample 09   ", 0, 0, {}},
    {"Stereo Drum Sample 10   ", 0, 0, {}},
    {"Stereo Drum Sample 11   ", 0, 0, {}},
    {"Stereo Drum Sample 12   ", 0, 0, {}},
    {"Stereo Drum Sample 13   ", 0, 0, {}},
    {"Stereo Drum Sample 14   ", 0, 0, {}},
    {"Stereo Drum Sample 15   ", 0, 0, {}},
    {"Stereo Drum Sample 16   ", 0, 0, {}},
    {"Stereo Drum Sample 17   ", 0, 0, {}},
    {"Stereo Drum Sample 18   ", 0, 0, {}},
    {"Stereo Drum Sample 19   ", 0, 0, {}},
    {"Stereo Drum Sample 20   ", 0, 0, {}},
    {"Stereo Drum Sample 21   ", 0, 0, {}},
    {"Stereo Drum Sample 22   ", 0, 0, {}},
    {"Stereo Drum Sample 23   ", 0, 0, {}},
    {"Stereo Drum Sample 24   ", 0, 0, {}},
    {"Stereo Drum Sample 25   ", 0, 0, {}},
    {"Stereo Drum Sample 26   ", 0, 0, {}},
    {"Stereo Drum Sample 27   ", 0, 0, {}},
    {"Stereo Drum Sample 28   ", 0, 0, {}},
    {"Stereo Drum Sample 29   ", 0, 0, {}},
    {"Stereo Drum Sample 30   ", 0, 0, {}},
    {"Stereo Drum Sample 31   ", 0, 0, {}},
    {"Stereo Drum Sample 32   ", 0, 0, {}},
    {"Stereo Drum Sample 33   ", 0, 0, {}},
    {"Stereo Drum Sample 34   ", 0, 0, {}},
    {"Stereo Drum Sample 35   ", 0, 0, {}},
    {"Stereo Drum Sample 36   ", 0, 0, {}},
    {"Stereo Drum Sample 37   ", 0, 0, {}},
    {"Stereo Drum Sample 38   ", 0, 0, {}},
    {"Stereo Drum Sample 39   ", 0, 0, {}},
    {"Stereo Drum Sample 40   ", 0, 0, {}},
    {"Stereo Drum Sample 41   ", 0, 0, {}},
    {"Stereo Drum Sample 42   ", 0, 0, {}},
    {"Stereo Drum Sample 43   ", 0, 0, {}},
    {"Stereo Drum Sample 44   ", 0, 0, {}},
    {"Stereo Drum Sample 45   ", 0, 0, {}},
    {"Stereo Drum Sample 46   ", 0, 0, {}},
    {"Stereo Drum Sample 47   ", 0, 0, {}},
    {"Stereo Drum Sample 48   ", 0, 0, {}},
    {"Stereo Drum Sample 49   ", 0, 0, {}},
};

const RomStereoSampleRecord kRomStereoMultisamples[kRomStereoMultisampleCount] = {
    {"Stereo Multisample 1    ", 0, 0, {}},
    {"Stereo Multisample 2    ", 0, 0, {}},
    {"Stereo Multisample 3    ", 0, 0, {}},
    {"Stereo Multisample 4    ", 0, 0, {}},
    {"Stereo Multisample 5    ", 0, 0, {}},
    {"Stereo Multisample 6    ", 0, 0, {}},
};
// clang-format on
