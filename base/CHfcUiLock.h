// The UI entry guard. Every UI entry point (window procedures, the drop target,
// list and layer handlers, the editor's open, close and idle steps) holds one
// for the duration of the call, so the window thread and the editor's idle
// thread never touch layers and controls at the same time.
#pragma once

class CHfcUiLock {
public:
    CHfcUiLock();
    virtual ~CHfcUiLock();
    CHfcUiLock(const CHfcUiLock&) = delete;
    CHfcUiLock& operator=(const CHfcUiLock&) = delete;

    // A modal loop lets go of the lock while it waits for messages: Suspend
    // releases every level the calling thread holds and answers how many;
    // Resume takes that many back. Suspend answers 0 when the thread holds none.
    static int Suspend();
    static void Resume(int depth);
    // True when the calling thread holds the lock.
    static bool IsHeld();
    // How many levels the calling thread holds (0 when none): an entry point
    // that finds more than its own level runs inside another one, under a
    // modal loop of that one.
    static int HeldLevels();
    // While the calling thread holds the lock: the number of the hold (each
    // time the lock is taken while free, a new number, never 0); 0 when the
    // thread holds none. Shared data read on the UI uses it to show one
    // state for the whole of one UI step. No lock taken.
    static unsigned long long HeldStep();
};
