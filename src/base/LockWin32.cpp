/*
 * Builds TRecursiveLock on a Win32 critical section kept inside the fixed 64-byte Storage; the
 * thread that holds it may enter again, and each Acquire needs a matching Release.
 */
#include "base/Lock.h"

#include <windows.h>

static_assert(sizeof(CRITICAL_SECTION) <= 64, "lock storage");

TRecursiveLock::TRecursiveLock()
{
    InitializeCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(Storage));
}
TRecursiveLock::~TRecursiveLock()
{
    DeleteCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(Storage));
}
void TRecursiveLock::Acquire()
{
    EnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(Storage));
}
void TRecursiveLock::Release()
{
    LeaveCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(Storage));
}
