/*
 * Builds TRecursiveLock on a std::recursive_mutex constructed in place inside the fixed 64-byte
 * Storage and destroyed explicitly; the static_assert refuses a mutex that would not fit.
 */
#include <mutex>
#include <new>

#include "base/Lock.h"

static_assert(sizeof(std::recursive_mutex) <= 64, "lock storage");

TRecursiveLock::TRecursiveLock()
{
    new (Storage) std::recursive_mutex();
}
TRecursiveLock::~TRecursiveLock()
{
    reinterpret_cast<std::recursive_mutex*>(Storage)->~recursive_mutex();
}
void TRecursiveLock::Acquire()
{
    reinterpret_cast<std::recursive_mutex*>(Storage)->lock();
}
void TRecursiveLock::Release()
{
    reinterpret_cast<std::recursive_mutex*>(Storage)->unlock();
}
