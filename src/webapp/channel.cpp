/*
 * Keeps the newest frame of each component and lets receivers pull frames at their own pace.
 * newest_ finds a frame by component and by_number_ lists the same frames in sending order, so the
 * two change together under lock_. A receiver calls next, then written when its write has ended,
 * and wait when next gives null. send numbers the new frame, runs the stored wakers and lets
 * drop_read remove what all receivers have passed.
 */
#include "webapp/channel.h"

#include <utility>
#include <vector>

#include "webapp/ws.h"

namespace tarn::webapp {

std::uint64_t UpdateChannel::subscribe(Pinned pinned) {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint64_t token = next_token_++;
    // The cursor starts at the next number to be given, so frames already held are skipped.
    receivers_.emplace(token, Receiver{sent_, nullptr, std::move(pinned), nullptr});
    return token;
}

void UpdateChannel::unsubscribe(std::uint64_t token) {
    std::map<std::string, Newest, std::less<>> dropped;  // released after the lock
    Receiver leaving;
    std::lock_guard<std::mutex> guard(lock_);
    auto it = receivers_.find(token);
    if (it == receivers_.end()) return;
    leaving = std::move(it->second);
    receivers_.erase(it);
    if (receivers_.empty()) {
        dropped.swap(newest_);
        by_number_.clear();
    } else {
        // The receiver that left may have had the oldest cursor, so frames kept only for it can go
        // now.
        drop_read();
    }
}

bool UpdateChannel::send(std::string_view component, std::string_view message) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (receivers_.empty()) return false;
    }
    // Encoded once, outside the lock, for every session.
    Item item = std::make_shared<const std::string>(ws::encode_frame(ws::OP_TEXT, message));
    Item replaced;  // released after the lock
    std::lock_guard<std::mutex> guard(lock_);
    // The lock was released while encoding, so the last receiver may have left since the first
    // check.
    if (receivers_.empty()) return false;
    const std::uint64_t number = sent_++;
    auto at = newest_.find(component);
    if (at == newest_.end()) {
        at = newest_.emplace(std::string(component), Newest{number, std::move(item)}).first;
    } else {
        // The old number must go with the old frame, or next would find two entries for one
        // component.
        by_number_.erase(at->second.number);
        replaced = std::exchange(at->second.item, std::move(item));
        at->second.number = number;
    }
    by_number_.emplace(number, at->first);
    // Wakers and pin notices only post to their session's executor: cheap,
    // and they never take this lock. Running them under it lets
    // `unsubscribe` promise that none runs after it returned.
    if (replaced) let_go(replaced);
    for (auto& [token, r] : receivers_)
        if (r.wake) std::exchange(r.wake, nullptr)();
    drop_read();
    return true;
}

void UpdateChannel::let_go(const Item& item) {
    std::size_t writers = 0;
    for (const auto& [token, r] : receivers_) writers += r.writing == item;
    if (writers == 0) return;
    // Rounded up so that the shares cover the whole item: 10 bytes and 3 writers give (10 + 2) / 3
    // = 4 each.
    const std::size_t share = (item->size() + writers - 1) / writers;
    for (auto& [token, r] : receivers_)
        if (r.writing == item && r.pinned) r.pinned(item, share);
}

void UpdateChannel::drop_read() {
    // With cursors 5 and 8 and frames 3, 4 and 6 held, 3 and 4 go and 6 stays for the receiver at
    // 5.
    std::uint64_t oldest_cursor = sent_;
    for (const auto& [token, r] : receivers_) oldest_cursor = std::min(oldest_cursor, r.cursor);
    while (!by_number_.empty() && by_number_.begin()->first < oldest_cursor) {
        auto at = newest_.find(by_number_.begin()->second);
        let_go(at->second.item);
        newest_.erase(at);
        by_number_.erase(by_number_.begin());
    }
}

UpdateChannel::Item UpdateChannel::next(std::uint64_t token) {
    std::lock_guard<std::mutex> guard(lock_);
    auto r = receivers_.find(token);
    if (r == receivers_.end()) return nullptr;
    // Replaced frames leave gaps in the numbers: with cursor 4 and frames 2, 5 and 9 held, this
    // finds 5 and the cursor becomes 6.
    auto at = by_number_.lower_bound(r->second.cursor);
    if (at == by_number_.end()) return nullptr;
    r->second.cursor = at->first + 1;
    r->second.writing = newest_.find(at->second)->second.item;
    return r->second.writing;
}

void UpdateChannel::written(std::uint64_t token) {
    Item done;  // released after the lock
    std::lock_guard<std::mutex> guard(lock_);
    auto r = receivers_.find(token);
    if (r != receivers_.end()) done = std::move(r->second.writing);
}

bool UpdateChannel::wait(std::uint64_t token, Waker wake) {
    std::lock_guard<std::mutex> guard(lock_);
    auto r = receivers_.find(token);
    if (r == receivers_.end()) return true;  // not subscribed: nothing will ever come
    // Checked under the same lock that stores the waker, so a send cannot fall between the two and
    // go unnoticed.
    if (by_number_.lower_bound(r->second.cursor) != by_number_.end()) return false;
    r->second.wake = std::move(wake);
    return true;
}

std::size_t UpdateChannel::receivers() const {
    std::lock_guard<std::mutex> guard(lock_);
    return receivers_.size();
}

std::size_t UpdateChannel::items() const {
    std::lock_guard<std::mutex> guard(lock_);
    return newest_.size();
}

}  // namespace tarn::webapp
