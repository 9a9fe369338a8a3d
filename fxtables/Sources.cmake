# The effect tables' sources, one family per file: the library below and the
# packer built for the build machine in a cross build (tools/packgen) share
# this list.
set(FXTABLES_SOURCES
  EffectParamTables.cpp
  FxSharedLists.cpp
  FxDynamics.cpp
  FxEqualizers.cpp
  FxWahFilters.cpp
  FxDriveAmps.cpp
  FxPhasers.cpp
  FxTremolos.cpp
  FxEqChains.cpp
  FxCompressorChains.cpp
  FxLimiterExciterChains.cpp
  FxDriveWahChains.cpp
  FxSharedLists2.cpp
  FxChorusEnsembles.cpp
  FxFlangersPitch.cpp
  FxChorusFlangerChains.cpp
  FxDelays.cpp
  FxEchoBpmDelays.cpp
  FxReverbs.cpp
  FxMultitapDelayChains.cpp
  FxDoubleDriveAmps.cpp
  FxDoubleMicVocoderPitch.cpp
)
