/*
 * Wraps a Win32 critical section; the guards here only leave, since entering happens in
 * CHfcScopedLock's inline constructor or, for ScopedCriticalSection, in the caller beforehand.
 */
#include "CHfcCriticalSection.h"

#include "win32/Win32Kernel.h"

CHfcCriticalSection::CHfcCriticalSection() { InitializeCriticalSection(&m_cs); }
CHfcCriticalSection::~CHfcCriticalSection() { DeleteCriticalSection(&m_cs); }
void CHfcCriticalSection::Enter() { EnterCriticalSection(&m_cs); }
void CHfcCriticalSection::Leave() { LeaveCriticalSection(&m_cs); }

CHfcScopedLock::~CHfcScopedLock() { ReleaseScopedLock(this); }

void ReleaseScopedLock(CHfcScopedLock* guard) { guard->Section()->Leave(); }

ScopedCriticalSection::~ScopedCriticalSection() { LeaveCriticalSection(m_cs); }
