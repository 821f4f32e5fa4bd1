#pragma once
// A recursive lock for lists that may be shared between threads. The Windows build uses a
// critical section: the thread runtime behind std::mutex there needs functions XP lacks.
class TRecursiveLock {
public:
    TRecursiveLock();
    ~TRecursiveLock();
    TRecursiveLock(const TRecursiveLock&) = delete;
    TRecursiveLock& operator=(const TRecursiveLock&) = delete;
    void Acquire();
    void Release();

private:
    alignas(8) unsigned char Storage[64];
};

class TLockGuard {
public:
    explicit TLockGuard(TRecursiveLock& lock)
        : Lock(lock)
    {
        Lock.Acquire();
    }
    ~TLockGuard() { Lock.Release(); }
    TLockGuard(const TLockGuard&) = delete;
    TLockGuard& operator=(const TLockGuard&) = delete;

private:
    TRecursiveLock& Lock;
};
