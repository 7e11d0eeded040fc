// The update channel of a running app: the last 64 update frames in a ring
// shared by every WebSocket session, each session reading with a cursor of
// its own. Sending never blocks and never queues per session: a session that
// falls more than 64 items behind skips what it missed. Its own lock is a
// leaf: held only to copy or insert, never while waiting for anything.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tarn::webapp {

class UpdateChannel {
public:
    static constexpr std::size_t CAPACITY = 64;
    // One complete text frame, shared by every session that writes it.
    using Item = std::shared_ptr<const std::string>;
    using Waker = std::function<void()>;

    struct Subscription {
        std::uint64_t token = 0;   // names the subscriber in `wait` and `unsubscribe`
        std::uint64_t cursor = 0;  // the first item it will read
    };

    // A new receiver; it reads only items sent from now on.
    Subscription subscribe();
    // The receiver leaves; a waker it registered is dropped and, once this
    // returns, never runs.
    void unsubscribe(std::uint64_t token);

    // Puts the text frame of `message` in the ring when at least one receiver
    // is subscribed (answers whether it did) and wakes every waiting receiver.
    bool send(std::string_view message);

    // The next item at or after `cursor`, moving `cursor` past it; null when
    // there is none yet. A cursor that fell out of the ring moves to the
    // oldest item held.
    Item next(std::uint64_t& cursor);

    // Registers `wake` to run once, on the sending thread, when an item at or
    // after `cursor` is sent; answers false, registering nothing, when one is
    // already there.
    bool wait(std::uint64_t token, std::uint64_t cursor, Waker wake);

    std::size_t receivers() const;

private:
    mutable std::mutex lock_;
    std::array<Item, CAPACITY> ring_;
    std::uint64_t head_ = 0;  // items ever put; the next one goes to head_ % CAPACITY
    std::uint64_t next_token_ = 1;
    std::size_t receivers_ = 0;
    std::map<std::uint64_t, Waker> waiting_;
};

}  // namespace tarn::webapp
