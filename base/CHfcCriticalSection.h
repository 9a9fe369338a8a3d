// The lock of the sink lists, sections, FIFOs and layers, and its scope guards.
#pragma once

#include "win32/Win32Types.h"

// A recursive lock: the thread that holds it may enter it again. Must not be
// held when it is destroyed.
class CHfcCriticalSection {
public:
    CHfcCriticalSection();
    virtual ~CHfcCriticalSection();
    CHfcCriticalSection(const CHfcCriticalSection&) = delete;
    CHfcCriticalSection& operator=(const CHfcCriticalSection&) = delete;

    void Enter();
    void Leave();

private:
    CRITICAL_SECTION m_cs;
};

// Holds an entered CHfcCriticalSection for the rest of the scope: it enters
// the section when made and leaves it through ReleaseScopedLock on every path
// out, exceptions included.
class CHfcScopedLock {
public:
    explicit CHfcScopedLock(CHfcCriticalSection* section) : m_section(section) { m_section->Enter(); }
    ~CHfcScopedLock();
    CHfcScopedLock(const CHfcScopedLock&) = delete;
    CHfcScopedLock& operator=(const CHfcScopedLock&) = delete;

    CHfcCriticalSection* Section() const { return m_section; }

private:
    CHfcCriticalSection* m_section;
};

// Leaves the section the guard holds; must run on the thread that entered it.
void ReleaseScopedLock(CHfcScopedLock* guard);

// Holds a plain CRITICAL_SECTION that the caller has already entered and
// leaves it when the scope ends, exceptions included.
class ScopedCriticalSection {
public:
    explicit ScopedCriticalSection(CRITICAL_SECTION* entered) : m_cs(entered) {}
    ~ScopedCriticalSection();
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

private:
    CRITICAL_SECTION* m_cs;
};
