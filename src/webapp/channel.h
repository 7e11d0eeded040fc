// The update channel of a running app: the newest update frame of each
// component, shared by every WebSocket session, each session reading with a
// cursor of its own. Sending never blocks and never queues per session: a
// newer state of a component replaces the older one, so a session that falls
// behind gets only the newest state of each component it missed, in the
// order they were last sent, and the channel holds one frame per component
// however far any session lags. Its own lock is a leaf: held only to copy or
// insert, never while waiting for anything.
#pragma once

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
    // One complete text frame, shared by every session that writes it.
    using Item = std::shared_ptr<const std::string>;
    using Waker = std::function<void()>;
    // Hears the item a receiver is writing when the channel let it go (a
    // newer state of its component replaced it, or every receiver has read
    // it): from then on only the writes of it keep it, and
    // each writer hears its share of the bytes (together they make the
    // item's size once).
    using Pinned = std::function<void(const Item&, std::size_t share)>;

    // A new receiver, named by the token answered; it reads only items sent
    // from now on. `pinned` (may be empty) runs on the sending thread, so it
    // must only hand the news on.
    std::uint64_t subscribe(Pinned pinned = {});
    // The receiver leaves; its wakers are dropped and, once this returns,
    // never run. The last one to leave takes every item with it.
    void unsubscribe(std::uint64_t token);

    // Makes the text frame of `message` the newest state of `component` when
    // at least one receiver is subscribed (answers whether it did) and wakes
    // every waiting receiver.
    bool send(std::string_view component, std::string_view message);

    // The oldest item the receiver has not read, moving its cursor past it;
    // null when there is none yet. The item counts as in the receiver's write
    // until `written`.
    Item next(std::uint64_t token);
    // The receiver's write of its last item has ended.
    void written(std::uint64_t token);

    // Registers `wake` to run once, on the sending thread, when an item the
    // receiver has not read is sent; answers false, registering nothing, when
    // one is already there.
    bool wait(std::uint64_t token, Waker wake);

    std::size_t receivers() const;
    // Items the channel holds (one per component at most).
    std::size_t items() const;

private:
    struct Newest {
        std::uint64_t number = 0;  // when it was sent, in sending order
        Item item;
    };
    struct Receiver {
        std::uint64_t cursor = 0;  // the first number it will read
        Item writing;
        Pinned pinned;
        Waker wake;
    };
    // Under the lock: the items every receiver has read go; the writers of
    // an item the channel lets go hear their shares of it.
    void drop_read();
    void let_go(const Item& item);

    mutable std::mutex lock_;
    std::map<std::string, Newest, std::less<>> newest_;
    std::map<std::uint64_t, std::string> by_number_;  // the component of each item held
    std::uint64_t sent_ = 0;  // items ever sent; the next one is numbered sent_
    std::uint64_t next_token_ = 1;
    std::map<std::uint64_t, Receiver> receivers_;
};

}  // namespace tarn::webapp
