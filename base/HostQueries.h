// What the rest of the library may ask about its host. The plug-in shell runs
// host detection once, on the host's UI thread, and records the answers here;
// the editor setup reads them.
#pragma once

struct HostQueries {
    // The plug-in runs in its own standalone host.
    static bool IsStandaloneHost();
    // Both answer false whatever the host; kept as separate questions because
    // the software setup asks them separately.
    static bool IsHostMidiOutDisabled1();
    static bool IsHostMidiOutDisabled2();

    // Set by the plug-in shell's host detection, a detector that runs once.
    using Detector = void (*)();
    static void SetDetector(Detector detector);
    static void SetStandaloneHost(bool standalone);
};
