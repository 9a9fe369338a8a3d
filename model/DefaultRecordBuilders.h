// The builders of the three sound records of an initialized instrument,
// stated field by field in the parameter ids of their tables. The records the
// model hands out are constant bytes made by these builders at development
// time (tools/recgen writes them into DefaultRecordBytes.inc); a test checks
// that both still agree.
#pragma once

#include <cstdint>
#include <vector>

// Program "InitProg" (2140 bytes).
std::vector<std::uint8_t> BuildInitProg();
// Combination "InitCombi" (1980 bytes).
std::vector<std::uint8_t> BuildInitCombi();
// The blank multi (song) record (1980 bytes).
std::vector<std::uint8_t> BuildDefaultMulti();
