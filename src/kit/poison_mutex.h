// A mutex that remembers a failed holder. When an exception leaves a critical
// section, the state it guarded may be half-written; the mutex is then marked
// poisoned and stays so. Callers never see an error from a poisoned mutex:
// they ask `with_lock`, which does not run their section and answers false,
// and take their documented way around (skip the write, treat the value as
// unset, ...).
//
//   kit::PoisonMutex lock;
//   std::optional<std::string> value;
//   bool ran = kit::with_lock(lock, [&] { value = text; });   // false: poisoned, skipped
//
// `PoisonLock` is the same as a scoped guard for sections that are not a
// single lambda: check `ok()` first; an exception unwinding through the guard
// poisons the mutex.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

namespace tarn::kit {

struct PoisonMutex {
    std::mutex mutex;
    std::atomic<bool> poisoned{false};

    bool is_poisoned() const noexcept { return poisoned.load(std::memory_order_acquire); }
    // For owners that can prove the guarded state whole again (and for tests).
    void clear_poison() noexcept { poisoned.store(false, std::memory_order_release); }
};

// Holds the mutex for its lifetime. `ok()` is false when the mutex was already
// poisoned when it was taken: the holder must then leave the guarded state
// alone. Destroyed while an exception unwinds past it, it poisons the mutex.
class PoisonLock {
public:
    explicit PoisonLock(PoisonMutex& m) noexcept
        : m_(m), lock_(m.mutex), exceptions_(std::uncaught_exceptions()), ok_(!m.is_poisoned()) {}
    ~PoisonLock() {
        if (std::uncaught_exceptions() > exceptions_) m_.poisoned.store(true, std::memory_order_release);
    }
    PoisonLock(const PoisonLock&) = delete;
    PoisonLock& operator=(const PoisonLock&) = delete;

    bool ok() const noexcept { return ok_; }

private:
    PoisonMutex& m_;
    std::lock_guard<std::mutex> lock_;
    int exceptions_;
    bool ok_;
};

// Runs `section` under the mutex and answers true; answers false without
// running it when the mutex is poisoned. An exception thrown by `section`
// poisons the mutex and propagates.
template <class F>
bool with_lock(PoisonMutex& m, F&& section) {
    PoisonLock guard(m);
    if (!guard.ok()) return false;
    std::forward<F>(section)();
    return true;
}

}  // namespace tarn::kit
