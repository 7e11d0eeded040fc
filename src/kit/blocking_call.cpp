/*
 * Holds the two host calls in process-wide atomics; a BlockingCall runs one when built and hands
 * its state to the other when destroyed.
 */
#include "kit/blocking_call.h"

#include <atomic>

namespace tarn::kit {

namespace {

std::atomic<ReleaseHost> g_release{nullptr};
std::atomic<ReacquireHost> g_reacquire{nullptr};

}  // namespace

void set_blocking_call_hooks(ReleaseHost release, ReacquireHost reacquire) noexcept {
    // Stored first, so a thread that sees the new release call also sees its reacquire.
    g_reacquire.store(reacquire, std::memory_order_release);
    g_release.store(release, std::memory_order_release);
}

BlockingCall::BlockingCall() noexcept {
    if (const ReleaseHost release = g_release.load(std::memory_order_acquire)) state_ = release();
}

BlockingCall::~BlockingCall() {
    if (state_ == nullptr) return;
    if (const ReacquireHost reacquire = g_reacquire.load(std::memory_order_acquire)) reacquire(state_);
}

}  // namespace tarn::kit
