#include "webapp/channel.h"

#include <utility>

#include "webapp/ws.h"

namespace tarn::webapp {

UpdateChannel::Subscription UpdateChannel::subscribe() {
    std::lock_guard<std::mutex> guard(lock_);
    ++receivers_;
    return {next_token_++, head_};
}

void UpdateChannel::unsubscribe(std::uint64_t token) {
    std::lock_guard<std::mutex> guard(lock_);
    if (receivers_ > 0) --receivers_;
    waiting_.erase(token);
}

bool UpdateChannel::send(std::string_view message) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (receivers_ == 0) return false;
    }
    // Encoded once, outside the lock, for every session.
    auto item = std::make_shared<const std::string>(ws::encode_frame(ws::OP_TEXT, message));
    Item dropped;  // the item that falls out of the ring, released after the lock
    std::lock_guard<std::mutex> guard(lock_);
    if (receivers_ == 0) return false;
    dropped = std::exchange(ring_[head_ % CAPACITY], std::move(item));
    ++head_;
    // Wakers only post to their session's executor: cheap, and they never
    // take this lock. Running them under it lets `unsubscribe` promise that
    // none runs after it returned.
    std::map<std::uint64_t, Waker> wake = std::exchange(waiting_, {});
    for (auto& [token, waker] : wake) waker();
    return true;
}

UpdateChannel::Item UpdateChannel::next(std::uint64_t& cursor) {
    std::lock_guard<std::mutex> guard(lock_);
    if (head_ - cursor > CAPACITY) cursor = head_ - CAPACITY;
    if (cursor >= head_) return nullptr;
    return ring_[cursor++ % CAPACITY];
}

bool UpdateChannel::wait(std::uint64_t token, std::uint64_t cursor, Waker wake) {
    std::lock_guard<std::mutex> guard(lock_);
    if (cursor < head_) return false;
    waiting_[token] = std::move(wake);
    return true;
}

std::size_t UpdateChannel::receivers() const {
    std::lock_guard<std::mutex> guard(lock_);
    return receivers_;
}

}  // namespace tarn::webapp
