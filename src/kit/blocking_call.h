// Work that waits on the disk or on another process (reading and writing the
// store files, waiting for a store's lock) lets the host interpreter run its
// other threads meanwhile, so a slow disk or a long-held lock never freezes
// the user's program.
//
//   ModelRecord save_record(ModelRecord record) {
//       kit::BlockingCall outside_interpreter;   // before any lock is taken
//       ...
//   }
//
// The Python module installs the two calls that let the interpreter go and
// take it back; until then (the C interface, the C++ tests) a BlockingCall
// does nothing. Nested BlockingCalls are harmless: only the outermost one lets
// the interpreter go.
//
// Never start one while holding a lock that a thread running in the
// interpreter may wait for: that thread would keep the interpreter while it
// waits, and this one could never take it back. Inside one, touch no
// interpreter object.
#pragma once

namespace tarn::kit {

// `release` lets the interpreter go when the calling thread holds it and
// answers what `reacquire` needs to take it back (nothing when it did not
// hold it).
using ReleaseHost = void* (*)();
using ReacquireHost = void (*)(void* state);
void set_blocking_call_hooks(ReleaseHost release, ReacquireHost reacquire) noexcept;

class BlockingCall {
public:
    BlockingCall() noexcept;
    ~BlockingCall();
    BlockingCall(const BlockingCall&) = delete;
    BlockingCall& operator=(const BlockingCall&) = delete;

private:
    void* state_ = nullptr;
};

}  // namespace tarn::kit
