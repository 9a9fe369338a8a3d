# The source page layouts, one family per file: the library hfc_layouts and
# the packer built for the build machine in a cross build (tools/packgen)
# share this list.
set(HFC_LAYOUT_SOURCES
  PageLayoutData.cpp
  layouts/DrumKitLayouts.cpp
  layouts/GlobalSetupLayouts.cpp
  layouts/ToneAdjustLayouts.cpp
  layouts/ArpPatternSwitchLayouts.cpp
  layouts/ProgFilterLayouts.cpp
  layouts/ProgAmsLayouts.cpp
  layouts/TimbreParamLayouts.cpp
  layouts/ProgInsertFxLayouts.cpp
  layouts/ProgPitchLayouts.cpp
  layouts/ProgAmpLayouts.cpp
  layouts/ProgLfoLayouts.cpp
  layouts/ProgBasicLayouts.cpp
  layouts/CombiMultiPlayLayouts.cpp
  layouts/CombiMultiCommonLayouts.cpp
  layouts/ProgPlayLayouts.cpp
  layouts/CombiInsertFxLayouts.cpp
)
