/*
 * Calls the registered detector, if there is one, before each answer, so that it can record its
 * finding before IsStandaloneHost reads it. Until something is recorded the host counts as not
 * standalone.
 */
#include "HostQueries.h"

#include <atomic>

namespace {
std::atomic<bool> gStandalone{false};
std::atomic<HostQueries::Detector> gDetector{nullptr};

void Detect() {
    if (HostQueries::Detector d = gDetector.load()) d();
}
}  // namespace

bool HostQueries::IsStandaloneHost() {
    Detect();
    return gStandalone;
}

bool HostQueries::IsHostMidiOutDisabled1() {
    Detect();
    return false;
}

bool HostQueries::IsHostMidiOutDisabled2() {
    Detect();
    return false;
}

void HostQueries::SetDetector(Detector detector) { gDetector = detector; }
void HostQueries::SetStandaloneHost(bool standalone) { gStandalone = standalone; }
