#include "webapp/server.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v6.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <new>
#include <sched.h>
#include <linux/sockios.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <utility>

#include "kit/memory_return.h"
#include "webapp/channel.h"
#include "webapp/log.h"

namespace tarn::webapp {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;
using error_code = boost::system::error_code;
using Clock = std::chrono::steady_clock;

std::chrono::nanoseconds timer_period(double seconds) {
    constexpr double MIN_SECONDS = 0.01;
    constexpr double MAX_SECONDS = 1e9;
    if (!(seconds >= MIN_SECONDS)) seconds = MIN_SECONDS;  // NaN too
    if (seconds > MAX_SECONDS) seconds = MAX_SECONDS;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(seconds * 1e9)));
}

namespace {

class Connection;

// What every task of one run shares.
struct Core {
    net::io_context& io;
    net::io_context& app;  // the application thread
    EventDispatcher& dispatcher;
    const ServerSettings& settings;
    bool loopback = false;

    // Connections still waiting for their request, oldest first: the ones
    // that give way when descriptors run short.
    std::mutex pending_lock;
    std::list<std::weak_ptr<Connection>> pending;
    // A connection waits this long for its request before it may give way:
    // one that has only just come may have its request on the way, and
    // closing it then would throw that away.
    static constexpr auto PENDING_GRACE = std::chrono::milliseconds(100);

    // Sockets held by connections and sessions. Descriptor numbers are
    // reused lowest first, so the count, not the number of the newest
    // descriptor, tells how close the process is to its limit.
    std::atomic<int> sockets{0};

    // Bytes of incoming WebSocket frames held by all sessions together.
    std::atomic<std::uint64_t> frame_bytes{0};

    // Runs `work` on the application thread, then `then(result)` on `executor`.
    template <class Executor, class Work, class Then>
    void on_app(Executor executor, Work work, Then then) {
        net::post(app, [executor, work = std::move(work), then = std::move(then)]() mutable {
            auto result = work();
            net::post(executor,
                      [then = std::move(then), result = std::move(result)]() mutable { then(std::move(result)); });
        });
    }

    bool evict_oldest_pending();

    // Connections writing their answer, with how far each has come: when
    // descriptors run short, the one reading slowest gives way.
    std::mutex answering_lock{};
    std::list<std::weak_ptr<Connection>> answering{};

    bool evict_slowest_reader();

    // Connections whose answer is written, waiting for the peer to
    // acknowledge it, oldest first: the first to give way, as they have
    // nothing left to send. Under `answering_lock`.
    std::list<std::weak_ptr<Connection>> lingering{};
    bool evict_oldest_lingering();

    // The page texts readers are taking, each counted once however many
    // read it, and the newest text answered for each path (its readers hold
    // the current copy; a reader of an older one holds a copy of its own).
    // Under `answering_lock`.
    struct HeldText {
        std::size_t size = 0;
        std::size_t readers = 0;
        bool current = true;
    };
    std::map<const std::string*, HeldText> held_texts{};
    std::map<std::string, const std::string*, std::less<>> newest_text{};
    std::uint64_t text_bytes = 0;

    // Under `answering_lock`: `text` is read by one more connection / one fewer.
    void hold_text(std::string_view path, const std::string& text);
    void release_text(const std::string* text);
    // Past the readers' budget, the readers of out-of-date copies give way,
    // the one that has taken nothing for the longest first, until the texts
    // held fit or none is left. Takes `answering_lock`.
    void make_room_for_texts();

    // Every I/O thread's context, for the steps each thread must run itself.
    std::vector<net::io_context*> io_contexts{};

    // On the application thread: gives the memory freed there and on every
    // I/O thread back to the system (each thread's allocator heap is its own),
    // now and once more when the large blocks freed meanwhile have left the
    // allocator's cache for reuse.
    void return_memory() {
        return_memory_now();
        return_again_at = Clock::now() + RETURN_AGAIN_AFTER;
        if (return_again_due) return;
        return_again_due = true;
        wait_to_return_again();
    }
    void wait_to_return_again() {
        auto timer = std::make_shared<net::steady_timer>(app, return_again_at);
        timer->async_wait([this, timer](error_code ec) {
            if (ec) return;
            if (Clock::now() < return_again_at) return wait_to_return_again();
            return_again_due = false;
            return_memory_now();
        });
    }
    void return_memory_now() {
        kit::return_free_memory();
        for (net::io_context* c : io_contexts) net::post(*c, [] { kit::return_free_memory(); });
    }
    bool return_again_due = false;  // these two on the application thread
    Clock::time_point return_again_at{};
    static constexpr auto RETURN_AGAIN_AFTER = std::chrono::milliseconds(1500);
};

// One socket counted in `Core::sockets` while it is held; moves with the
// stream from the connection to its session.
class SocketSlot {
public:
    explicit SocketSlot(std::atomic<int>& count) : count_(&count) { count_->fetch_add(1); }
    SocketSlot(SocketSlot&& other) noexcept : count_(std::exchange(other.count_, nullptr)) {}
    SocketSlot& operator=(SocketSlot&&) = delete;
    ~SocketSlot() {
        if (count_) count_->fetch_sub(1);
    }

private:
    std::atomic<int>* count_;
};

bool quiet_read_error(const error_code& ec) {
    return ec == net::error::eof || ec == beast::error::timeout || ec == net::error::operation_aborted ||
           ec == net::error::bad_descriptor;
}

void connection_error(const error_code& ec) { log_line("tarnwick webapp: connection error: " + ec.message()); }

// What one write sends: a head of its own and a body that may be shared by
// many connections (one page, many readers; one update, many sessions).
struct Outgoing {
    std::string head;
    std::shared_ptr<const std::string> body;

    std::size_t size() const { return head.size() + (body ? body->size() : 0); }
};

// Writes all of `data`; each step must make progress within the write
// time-out. `progress` hears the bytes written so far after each step.
template <class Done, class Progress>
void write_all(beast::tcp_stream& stream, std::shared_ptr<const Outgoing> data, std::size_t offset,
               std::chrono::milliseconds timeout, Done done, Progress progress) {
    stream.expires_after(timeout);
    const std::size_t head = data->head.size();
    std::array<net::const_buffer, 2> rest;
    if (offset < head) {
        rest[0] = net::const_buffer(data->head.data() + offset, head - offset);
        rest[1] = data->body ? net::const_buffer(data->body->data(), data->body->size()) : net::const_buffer();
    } else {
        rest[0] = net::const_buffer(data->body->data() + (offset - head), data->body->size() - (offset - head));
        rest[1] = net::const_buffer();
    }
    stream.async_write_some(rest, [&stream, data, offset, timeout, done = std::move(done),
                                   progress = std::move(progress)](error_code ec, std::size_t n) mutable {
        if (ec) return done(ec);
        offset += n;
        progress(offset);
        if (offset >= data->size()) return done(error_code{});
        write_all(stream, std::move(data), offset, timeout, std::move(done), std::move(progress));
    });
}

template <class Done>
void write_all(beast::tcp_stream& stream, std::shared_ptr<const Outgoing> data, std::chrono::milliseconds timeout,
               Done done) {
    write_all(stream, std::move(data), 0, timeout, std::move(done), [](std::size_t) {});
}

std::shared_ptr<const Outgoing> outgoing(std::string text) {
    return std::make_shared<const Outgoing>(Outgoing{std::move(text), nullptr});
}

// ---- WebSocket session ------------------------------------------------------

class Session : public std::enable_shared_from_this<Session> {
public:
    // `early` holds what the peer sent behind its request head.
    Session(beast::tcp_stream stream, SocketSlot slot, Core& core, SessionStart start, std::string early)
        : stream_(std::move(stream)), slot_(std::move(slot)), core_(core), start_(start), rbuf_(std::move(early)) {
        held_ = holding();
        core_.frame_bytes.fetch_add(held_);
    }
    ~Session() {
        if (token_) core_.dispatcher.channel().unsubscribe(token_);
        core_.frame_bytes.fetch_sub(held_);
    }

    void begin() {
        if (start_.receives_updates) {
            // An update this session is writing, replaced by a newer state of
            // its component, is kept for this session alone: from then on it
            // counts against the budget like the session's own replies.
            std::weak_ptr<Session> weak = weak_from_this();
            auto executor = stream_.get_executor();
            token_ = core_.dispatcher.channel().subscribe(
                [weak, executor](const UpdateChannel::Item& item, std::size_t share) {
                    net::post(executor, [weak, which = item.get(), share] {
                        if (auto self = weak.lock()) self->on_pinned(which, share);
                    });
                });
        }
        if (held_ > core_.settings.frame_budget) return close_over_budget();
        pump();
    }

private:
    // Decides the next step. At most one read and one write are in flight;
    // the session's own answers (pongs, event updates) go before the channel,
    // and while an event is with the application thread the channel waits.
    void pump() {
        if (done_ || writing_) return;
        if (closing_) {
            // Over the budget: the close frame alone goes out, then the end.
            if (close_sent_) return finish();
            close_sent_ = true;
            return write(std::make_shared<const std::string>(ws::encode_frame(ws::OP_CLOSE, CLOSE_TOO_BIG)), false);
        }
        if (!own_.empty()) {
            auto frame = std::make_shared<const std::string>(std::move(own_.front()));
            own_.pop_front();
            queued_bytes_ -= frame->size();
            return write(std::move(frame), true);
        }
        if (awaiting_app_) return;
        // After an event the channel has its turn, so that a peer sending
        // events back to back cannot starve the updates of everyone.
        if (channel_turn_) {
            channel_turn_ = false;
            if (token_)
                if (UpdateChannel::Item item = core_.dispatcher.channel().next(token_))
                    return write(std::move(item), false);
        }
        while (true) {
            ws::TakeResult taken = ws::take_frame(rbuf_, core_.settings.max_frame);
            if (taken.status == ws::Take::TooLarge) {
                log_line("tarnwick webapp: connection error: frame of " + std::to_string(taken.declared) +
                         " bytes exceeds the limit of " + std::to_string(core_.settings.max_frame) + " bytes");
                return finish();
            }
            if (taken.status == ws::Take::Incomplete) break;
            if (rbuf_.empty() && rbuf_.capacity() > 65536) std::string().swap(rbuf_);
            ws::Frame& frame = taken.frame;
            // The payload now lives outside the receive buffer: it counts as
            // held until it is handed on or dropped.
            taken_bytes_ = frame.payload.size();
            if (!account()) return close_over_budget();
            if (frame.opcode == ws::OP_TEXT) {
                const std::int64_t bad = ws::first_invalid_utf8(frame.payload);
                if (bad >= 0) {
                    log_line("tarnwick webapp: non-utf8 ws frame: invalid UTF-8 at byte " + std::to_string(bad));
                    drop_taken();
                    continue;
                }
                return send_event(std::move(frame.payload));
            }
            if (frame.opcode == ws::OP_PING) {
                // The pong is a second copy while it is made: counted first.
                if (!charge(frame.payload.size() + 10)) return close_over_budget();
                std::string pong = ws::encode_frame(ws::OP_PONG, frame.payload);
                queued_bytes_ += pong.size();
                own_.push_back(std::move(pong));
                std::string().swap(frame.payload);
                drop_taken();
                return pump();
            }
            if (frame.opcode == ws::OP_CLOSE) return finish();
            // continuation, binary, pong and reserved opcodes: nothing to do
            std::string().swap(frame.payload);
            drop_taken();
        }
        if (token_) {
            if (UpdateChannel::Item item = core_.dispatcher.channel().next(token_)) return write(std::move(item), false);
            if (!waiting_channel_) {
                std::weak_ptr<Session> weak = weak_from_this();
                auto executor = stream_.get_executor();
                const bool registered = core_.dispatcher.channel().wait(token_, [weak, executor] {
                        net::post(executor, [weak] {
                            if (auto self = weak.lock()) {
                                self->waiting_channel_ = false;
                                self->pump();
                            }
                        });
                    });
                if (!registered) return pump();
                waiting_channel_ = true;
            }
        }
        if (!reading_) read();
    }

    void drop_taken() {
        taken_bytes_ = 0;
        account();
    }

    void send_event(std::string message) {
        awaiting_app_ = true;
        // The event's text stays held while the application has it.
        app_bytes_ = std::exchange(taken_bytes_, 0);
        auto self = shared_from_this();
        core_.on_app(
            stream_.get_executor(),
            [self, message = std::move(message)]() mutable {
                EventDispatcher& dispatcher = self->core_.dispatcher;
                std::vector<std::string> updates = dispatcher.on_event(self->start_.number, message);
                std::string().swap(message);
                return std::make_pair(std::move(updates), dispatcher.session_bytes(self->start_.number));
            },
            [self](std::pair<std::vector<std::string>, std::uint64_t> answer) {
                auto& [updates, stored] = answer;
                self->awaiting_app_ = false;
                self->channel_turn_ = true;
                // The event's text is with the app no more; what the app kept
                // of it for the session (the input's value) stays counted.
                self->app_bytes_ = 0;
                self->stored_bytes_ = stored;
                if (self->done_ || self->closing_) {
                    self->account();
                    return self->pump();
                }
                for (const std::string& u : updates) {
                    std::string frame = ws::encode_frame(ws::OP_TEXT, u);
                    self->queued_bytes_ += frame.size();
                    self->own_.push_back(std::move(frame));
                }
                if (!self->account()) return self->close_over_budget();
                self->pump();
            });
    }

    void read() {
        reading_ = true;
        stream_.expires_never();
        stream_.async_read_some(net::buffer(chunk_), [self = shared_from_this()](error_code ec, std::size_t n) {
            self->reading_ = false;
            // Aborted: the socket was closed under it, by `finish` or by a
            // write that timed out, whose handler reports and finishes.
            if (ec == net::error::operation_aborted) return;
            if (ec) {
                if (!self->done_ && !quiet_read_error(ec)) connection_error(ec);
                return self->finish();
            }
            if (self->closing_) return self->pump();  // what comes now is dropped
            if (!self->receive(n)) return self->close_over_budget();
            self->pump();
        });
    }

    // Appends what came to the receive buffer. The buffer grows only after
    // its new size is counted: once a frame's header is in, to the whole
    // frame at once, so a large frame is received into one reserve of its
    // own size. False when the growth would take the sessions past their
    // budget; nothing is allocated then.
    bool receive(std::size_t n) {
        const std::size_t needed = rbuf_.size() + n;
        if (needed > rbuf_.capacity()) {
            const std::uint64_t frame = ws::front_frame_size(std::string_view(rbuf_.data(), rbuf_.size()));
            std::uint64_t target = std::max<std::uint64_t>(needed, std::min<std::uint64_t>(2 * rbuf_.capacity(), needed + 65536));
            if (frame > needed && frame <= core_.settings.max_frame + 14) target = frame;
            if (!charge(target - rbuf_.capacity())) return false;
            rbuf_.reserve(static_cast<std::size_t>(target));
        }
        rbuf_.append(chunk_.data(), n);
        return account();
    }

    // The session's own frames count as held until written; channel items
    // are shared by every session and count only once they are pinned (see
    // `on_pinned`).
    void write(std::shared_ptr<const std::string> frame, bool own) {
        writing_ = true;
        writing_bytes_ = own ? frame->size() : 0;
        channel_item_ = own ? nullptr : frame.get();
        auto self = shared_from_this();
        write_all(stream_, std::make_shared<const Outgoing>(Outgoing{{}, std::move(frame)}), core_.settings.write_timeout,
                  [self](error_code ec) {
                      self->writing_ = false;
                      self->writing_bytes_ = 0;
                      self->pinned_bytes_ = 0;
                      if (self->channel_item_) {
                          self->channel_item_ = nullptr;
                          self->core_.dispatcher.channel().written(self->token_);
                      }
                      self->account();
                      if (ec) {
                          if (!self->done_ && ec != net::error::operation_aborted) connection_error(ec);
                          return self->finish();
                      }
                      self->pump();
                  });
    }

    // The update in write was replaced in the channel: only its writers
    // keep it now, this session its `share` of it. Past the budget the
    // session ends, which lets its share go.
    void on_pinned(const std::string* which, std::size_t share) {
        if (done_ || !writing_ || channel_item_ != which) return;
        pinned_bytes_ = share;
        if (closing_) return finish();  // its close frame would wait behind the stuck write
        if (!account()) close_over_budget();
    }

    // Everything this session holds: the receive buffer's whole reserve, a
    // payload taken from it, an event with the application, the input
    // values the app keeps for it, its own replies queued or being written,
    // and an update only its write still keeps.
    std::uint64_t holding() const {
        return rbuf_.capacity() + taken_bytes_ + app_bytes_ + stored_bytes_ + queued_bytes_ + writing_bytes_ +
               pinned_bytes_;
    }

    // Counts `more` bytes against the budget before they are allocated;
    // false (nothing counted) when the sessions together would pass it.
    bool charge(std::uint64_t more) {
        if (more == 0) return true;
        const std::uint64_t before = core_.frame_bytes.fetch_add(more);
        if (before + more > core_.settings.frame_budget) {
            core_.frame_bytes.fetch_sub(more);
            return false;
        }
        held_ += more;
        return true;
    }

    // Brings what this session holds into `Core::frame_bytes`; false when
    // it grew and the sessions together now hold more than their budget.
    bool account() {
        const std::uint64_t now = holding();
        peak_ = std::max(peak_, now);
        if (now >= held_) {
            const std::uint64_t grown = now - held_;
            held_ = now;
            return grown == 0 || core_.frame_bytes.fetch_add(grown) + grown <= core_.settings.frame_budget;
        }
        core_.frame_bytes.fetch_sub(held_ - now);
        held_ = now;
        return true;
    }

    // Ends a session whose frames would take the sessions past their budget:
    // its bytes are freed at once, the peer is told 1009 (message too big).
    // A reply stuck in a write cannot be taken back: then the session ends
    // without the close frame, which frees it too.
    void close_over_budget() {
        log_line("tarnwick webapp: connection error: the frames in flight exceed the limit of " +
                 std::to_string(core_.settings.frame_budget) + " bytes");
        std::string().swap(rbuf_);
        own_.clear();
        queued_bytes_ = 0;
        taken_bytes_ = 0;
        account();
        closing_ = true;
        if (writing_bytes_ > 0 || pinned_bytes_ > 0) return finish();
        pump();
    }

    void finish() {
        if (done_) return;
        done_ = true;
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
        // What the session held goes now, not with its last handler.
        std::string().swap(rbuf_);
        own_.clear();
        queued_bytes_ = 0;
        account();
        const std::uint64_t number = start_.number;
        // A session that held large frames or values leaves their pages free
        // in the allocator, where they stay counted in the process's memory:
        // they go back to the system once the app has dropped its values too.
        const bool large = peak_ >= RETURN_PAGES_AFTER;
        net::post(core_.app, [&core = core_, number, large] {
            core.dispatcher.close_session(number);
            if (large) core.return_memory();
        });
    }

    static constexpr std::uint64_t RETURN_PAGES_AFTER = std::uint64_t{1} << 20;

    // Status 1009 of a close frame, big-endian.
    static constexpr std::string_view CLOSE_TOO_BIG{"\x03\xF1", 2};

    beast::tcp_stream stream_;
    SocketSlot slot_;
    Core& core_;
    SessionStart start_;
    std::uint64_t token_ = 0;  // in the update channel; 0: not subscribed
    std::string rbuf_;
    std::uint64_t held_ = 0;  // what of `holding()` is counted in `Core::frame_bytes`
    std::uint64_t peak_ = 0;  // the most `holding()` ever was
    std::uint64_t taken_bytes_ = 0, app_bytes_ = 0, stored_bytes_ = 0, queued_bytes_ = 0, writing_bytes_ = 0,
                  pinned_bytes_ = 0;
    const std::string* channel_item_ = nullptr;  // the channel's update in write
    std::array<char, 4096> chunk_;
    std::deque<std::string> own_;
    bool reading_ = false, writing_ = false, awaiting_app_ = false, waiting_channel_ = false, done_ = false;
    bool channel_turn_ = false;
    bool closing_ = false, close_sent_ = false;
};

// ---- HTTP connection --------------------------------------------------------

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Core& core) : stream_(std::move(socket)), slot_(core.sockets), core_(core) {}
    ~Connection() {
        std::lock_guard<std::mutex> guard(core_.answering_lock);
        stop_answering();
        if (lingering_) core_.lingering.erase(lingering_at_);
    }

    void begin() {
        {
            std::lock_guard<std::mutex> guard(core_.pending_lock);
            core_.pending.push_back(weak_from_this());
            pending_at_ = std::prev(core_.pending.end());
            pending_since_ = Clock::now();
            pending_ = true;
        }
        // One time-out for the whole head, however many reads it takes: a
        // peer that sends it a byte at a time gains nothing.
        stream_.expires_after(core_.settings.request_timeout);
        read_head();
    }

    // Closes the connection before its request came (it gave way to another),
    // while a slow reader still takes its answer, or while its written answer
    // waits for the peer's acknowledgement.
    void evict() {
        net::post(stream_.get_executor(), [self = shared_from_this()] {
            self->evicted_ = true;
            self->stream_.close();
        });
    }

    // How long the reader of the answer has taken nothing: a reader whose
    // kernel buffers are full waits for every byte it reads.
    Clock::duration idle_for(Clock::time_point now) const {
        return now - Clock::time_point(Clock::duration(last_progress_.load(std::memory_order_relaxed)));
    }

    bool pending_ = false;  // under core_.pending_lock
    std::list<std::weak_ptr<Connection>>::iterator pending_at_;
    Clock::time_point pending_since_;  // under core_.pending_lock
    bool answering_ = false;  // under core_.answering_lock
    std::list<std::weak_ptr<Connection>>::iterator answering_at_;
    const std::string* text_ = nullptr;  // the page text it answers with; under core_.answering_lock
    bool lingering_ = false;  // under core_.answering_lock
    std::list<std::weak_ptr<Connection>>::iterator lingering_at_;

    // Under core_.answering_lock: the connection is no longer answering.
    void stop_answering() {
        if (answering_) core_.answering.erase(answering_at_);
        answering_ = false;
        if (text_) core_.release_text(std::exchange(text_, nullptr));
    }


private:
    void leave_pending() {
        std::lock_guard<std::mutex> guard(core_.pending_lock);
        if (pending_) core_.pending.erase(pending_at_);
        pending_ = false;
    }

    // `path` names the page whose text the answer carries, if any.
    void enter_answering(const Outgoing& response, std::string_view path) {
        progressed();
        bool over = false;
        {
            std::lock_guard<std::mutex> guard(core_.answering_lock);
            core_.answering.push_back(weak_from_this());
            answering_at_ = std::prev(core_.answering.end());
            answering_ = true;
            if (response.body) {
                text_ = response.body.get();
                core_.hold_text(path, *response.body);
                over = core_.text_bytes > core_.settings.reader_budget;
            }
        }
        if (over) core_.make_room_for_texts();
    }

    void leave_answering() {
        std::lock_guard<std::mutex> guard(core_.answering_lock);
        stop_answering();
    }

    // Its answer is written; it waits for the peer's acknowledgement.
    void enter_lingering() {
        std::lock_guard<std::mutex> guard(core_.answering_lock);
        core_.lingering.push_back(weak_from_this());
        lingering_at_ = std::prev(core_.lingering.end());
        lingering_ = true;
    }

    void end_linger() {
        {
            std::lock_guard<std::mutex> guard(core_.answering_lock);
            if (lingering_) core_.lingering.erase(lingering_at_);
            lingering_ = false;
        }
        stream_.close();
    }

    void read_head() {
        stream_.async_read_some(net::buffer(buffer_.data() + filled_, buffer_.size() - filled_),
                                [self = shared_from_this()](error_code ec, std::size_t n) { self->on_read(ec, n); });
    }

    // The head is judged whole: every check below sees every line of it,
    // however the peer (or anything in between) split it into reads.
    void on_read(error_code ec, std::size_t n) {
        if (ec == net::error::eof && filled_ > 0) {
            // The peer has sent all it will: what came is the whole head.
            leave_pending();
            peer_done_ = true;
            return judge(filled_);
        }
        if (ec) {
            leave_pending();
            if (!quiet_read_error(ec)) connection_error(ec);
            return;
        }
        const std::size_t searched = filled_ < 2 ? 0 : filled_ - 2;
        filled_ += n;
        const std::optional<std::size_t> end =
            http::head_end(std::string_view(buffer_.data() + searched, filled_ - searched));
        if (end) {
            leave_pending();
            return judge(searched + *end);
        }
        if (filled_ == buffer_.size()) {
            leave_pending();
            return respond(outgoing(http::head_too_large_response()));
        }
        read_head();
    }

    void judge(std::size_t head_length) {
        head_length_ = head_length;
        std::optional<http::HttpRequest> request =
            http::parse_request(std::string_view(buffer_.data(), head_length));
        if (!request) return;
        if (!http::head_unambiguous(*request)) return respond(outgoing(http::bad_request_response()));
        if (!http::host_allowed(*request, core_.loopback)) return respond(outgoing(http::misdirected_response()));
        const std::optional<http::Credentials>& credentials = core_.settings.credentials;
        if (credentials && !http::credentials_match(*request, *credentials))
            return respond(outgoing(http::not_authorized_response()));
        if (request->path == "/ws") return upgrade(*request);

        auto self = shared_from_this();
        core_.on_app(
            stream_.get_executor(),
            [self, path = std::move(request->path)]() mutable {
                std::shared_ptr<const std::string> page = self->core_.dispatcher.page_html(path);
                return std::make_pair(std::move(page), std::move(path));
            },
            [self](std::pair<std::shared_ptr<const std::string>, std::string> answer) {
                auto& [page, path] = answer;
                if (!page) return self->respond(outgoing(http::not_found_response()));
                const std::size_t length = page->size();
                self->respond(std::make_shared<const Outgoing>(Outgoing{http::html_response_head(length), std::move(page)}),
                              path);
            });
    }

    void upgrade(const http::HttpRequest& request) {
        const std::string* key = request.header("sec-websocket-key");
        if (key == nullptr) return;
        if (!http::one_origin(request)) return respond(outgoing(http::bad_request_response()));
        if (!http::origin_allowed(request, core_.loopback)) return respond(outgoing(http::forbidden_response()));
        auto self = shared_from_this();
        write_all(stream_, outgoing(http::upgrade_response(ws::accept_key(*key))), core_.settings.write_timeout,
                  [self](error_code ec) {
                      if (ec) {
                          if (ec != net::error::operation_aborted) connection_error(ec);
                          return;
                      }
                      self->core_.on_app(
                          self->stream_.get_executor(), [self] { return self->core_.dispatcher.open_session(); },
                          [self](SessionStart start) {
                              std::string early(self->buffer_.data() + self->head_length_,
                                                self->filled_ - self->head_length_);
                              std::make_shared<Session>(std::move(self->stream_), std::move(self->slot_), self->core_,
                                                        start, std::move(early))
                                  ->begin();
                          });
                  });
    }

    void respond(std::shared_ptr<const Outgoing> response, std::string_view path = {}) {
        enter_answering(*response, path);
        auto self = shared_from_this();
        write_all(
            stream_, std::move(response), 0, core_.settings.write_timeout,
            [self](error_code ec) {
                self->leave_answering();
                if (ec) {
                    if (ec != net::error::operation_aborted && !self->evicted_) connection_error(ec);
                    return self->stream_.close();
                }
                // The peer has the whole answer and sent nothing unread: the
                // close cannot cost it a byte, so the connection ends now.
                const bool done = self->nothing_unread() && self->answer_acknowledged();
                error_code ignored;
                self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                if (done) return self->stream_.close();
                self->linger_until_ = Clock::now() + LINGER_TIME;
                self->enter_lingering();
                self->linger();
            },
            [self](std::size_t) { self->progressed(); });
    }

    // After the answer: closing a socket whose receive queue holds unread
    // bytes makes the kernel reset the connection, which throws away what of
    // the answer it has not yet sent. So the connection keeps reading and
    // dropping what the peer sends until the peer has acknowledged the whole
    // answer or closed its side, within a time and a number of bytes.
    void linger() {
        if (evicted_ || peer_done_ || answer_acknowledged() || Clock::now() >= linger_until_ ||
            dropped_ > LINGER_BYTES)
            return end_linger();
        error_code ec;
        tcp::socket& socket = stream_.socket();
        socket.non_blocking(true, ec);
        while (!ec && dropped_ <= LINGER_BYTES) {
            const std::size_t n = socket.read_some(net::buffer(buffer_), ec);
            dropped_ += n;
        }
        if (ec == net::error::eof) return end_linger();
        if (ec && ec != net::error::would_block && ec != net::error::try_again) return end_linger();
        if (answer_acknowledged()) return end_linger();
        if (!linger_timer_) linger_timer_.emplace(stream_.get_executor());
        linger_timer_->expires_after(LINGER_STEP);
        linger_timer_->async_wait([self = shared_from_this()](error_code) { self->linger(); });
    }

    void progressed() { last_progress_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }

    // True when nothing of what was written waits in the send queue for the
    // peer's acknowledgement.
    bool answer_acknowledged() {
        int unsent = 0;
        return ::ioctl(stream_.socket().native_handle(), SIOCOUTQ, &unsent) == 0 && unsent == 0;
    }

    // True when the receive queue holds nothing the server has not read.
    bool nothing_unread() {
        int waiting = 0;
        return ::ioctl(stream_.socket().native_handle(), FIONREAD, &waiting) == 0 && waiting == 0;
    }

    static constexpr auto LINGER_TIME = std::chrono::seconds(10);
    static constexpr auto LINGER_STEP = std::chrono::milliseconds(5);
    static constexpr std::uint64_t LINGER_BYTES = std::uint64_t{256} << 20;

    beast::tcp_stream stream_;
    SocketSlot slot_;
    Core& core_;
    std::array<char, http::REQUEST_BUFFER> buffer_;
    std::size_t filled_ = 0;       // bytes of `buffer_` read so far
    std::size_t head_length_ = 0;  // of the head judged; what follows it is early frames
    bool peer_done_ = false;       // the peer closed its side
    bool evicted_ = false;
    std::atomic<Clock::rep> last_progress_{0};  // when the answer last moved
    Clock::time_point linger_until_;
    std::optional<net::steady_timer> linger_timer_;  // one for all the steps of the drain
    std::uint64_t dropped_ = 0;
};

bool Core::evict_oldest_lingering() {
    std::shared_ptr<Connection> oldest;
    {
        std::lock_guard<std::mutex> guard(answering_lock);
        while (!lingering.empty() && !oldest) {
            oldest = lingering.front().lock();
            if (oldest) oldest->lingering_ = false;
            lingering.pop_front();
        }
    }
    if (!oldest) return false;
    oldest->evict();
    return true;
}

bool Core::evict_oldest_pending() {
    std::shared_ptr<Connection> oldest;
    {
        std::lock_guard<std::mutex> guard(pending_lock);
        const Clock::time_point now = Clock::now();
        while (!pending.empty() && !oldest) {
            oldest = pending.front().lock();
            if (oldest && now - oldest->pending_since_ < PENDING_GRACE) return false;  // the rest came later still
            if (oldest) oldest->pending_ = false;
            pending.pop_front();
        }
    }
    if (!oldest) return false;
    oldest->evict();
    return true;
}

// A reader that has taken nothing of its answer for this long gives way
// when descriptors run short, the longest idle first. Short, so that a
// newcomer behind any number of readers that stopped is served soon: each
// place turns over within it. A reader that reads takes something every
// few milliseconds.
constexpr auto SLOW_READER_IDLE = std::chrono::milliseconds(100);

bool Core::evict_slowest_reader() {
    std::shared_ptr<Connection> slowest;
    Clock::duration longest = SLOW_READER_IDLE;
    const Clock::time_point now = Clock::now();
    {
        std::lock_guard<std::mutex> guard(answering_lock);
        for (auto it = answering.begin(); it != answering.end();) {
            std::shared_ptr<Connection> c = it->lock();
            if (!c) {
                it = answering.erase(it);
                continue;
            }
            const Clock::duration idle = c->idle_for(now);
            if (idle >= longest) {
                longest = idle;
                slowest = std::move(c);
            }
            ++it;
        }
        if (slowest) slowest->stop_answering();
    }
    if (!slowest) return false;
    slowest->evict();
    return true;
}

void Core::hold_text(std::string_view path, const std::string& text) {
    auto newest = newest_text.find(path);
    if (newest == newest_text.end()) {
        newest_text.emplace(std::string(path), &text);
    } else if (newest->second != &text) {
        auto old = held_texts.find(newest->second);
        if (old != held_texts.end()) old->second.current = false;
        newest->second = &text;
    }
    auto [held, fresh] = held_texts.try_emplace(&text, HeldText{text.size(), 0, true});
    if (fresh) text_bytes += text.size();
    ++held->second.readers;
}

void Core::release_text(const std::string* text) {
    auto held = held_texts.find(text);
    if (held == held_texts.end()) return;
    if (--held->second.readers > 0) return;
    text_bytes -= held->second.size;
    held_texts.erase(held);
}

void Core::make_room_for_texts() {
    std::vector<std::shared_ptr<Connection>> leaving;
    {
        std::lock_guard<std::mutex> guard(answering_lock);
        const Clock::time_point now = Clock::now();
        while (text_bytes > settings.reader_budget) {
            std::shared_ptr<Connection> stalest;
            Clock::duration longest = Clock::duration::min();
            for (const std::weak_ptr<Connection>& weak : answering) {
                std::shared_ptr<Connection> c = weak.lock();
                if (!c || !c->text_) continue;
                auto held = held_texts.find(c->text_);
                if (held == held_texts.end() || held->second.current) continue;
                const Clock::duration idle = c->idle_for(now);
                if (idle > longest) {
                    longest = idle;
                    stalest = std::move(c);
                }
            }
            if (!stalest) break;
            stalest->stop_answering();
            leaving.push_back(std::move(stalest));
        }
    }
    for (const std::shared_ptr<Connection>& c : leaving) c->evict();
}

// ---- timers -----------------------------------------------------------------

class TimerTask : public std::enable_shared_from_this<TimerTask> {
public:
    TimerTask(Core& core, std::size_t index, std::chrono::nanoseconds period)
        : core_(core), timer_(core.io), index_(index), period_(period) {}

    void begin() {
        start_ = Clock::now();
        tick();
    }

private:
    // Ticks are due at start + k * period; a tick that falls behind runs the
    // missed ones back to back.
    void tick() {
        auto self = shared_from_this();
        core_.on_app(
            timer_.get_executor(),
            [self] {
                self->core_.dispatcher.tick_timer(self->index_);
                return 0;
            },
            [self](int) { self->schedule(); });
    }

    void schedule() {
        ++count_;
        if (count_ > static_cast<std::uint64_t>(INT64_MAX / period_.count()) / 2) return;  // centuries away
        const Clock::time_point due = start_ + period_ * static_cast<std::int64_t>(count_);
        if (due <= Clock::now()) return tick();
        timer_.expires_at(due);
        timer_.async_wait([self = shared_from_this()](error_code ec) {
            if (!ec) self->tick();
        });
    }

    Core& core_;
    net::steady_timer timer_;
    std::size_t index_;
    std::chrono::nanoseconds period_;
    Clock::time_point start_;
    std::uint64_t count_ = 0;
};

// Accept errors that concern one connection only: the next accept goes on.
bool per_connection_error(const error_code& ec) {
    if (ec.category() != boost::system::system_category()) return ec == net::error::connection_aborted;
    switch (ec.value()) {
    case ECONNABORTED:
    case EPROTO:
    case EINTR:
    case EAGAIN:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case EPERM:
    case ECONNRESET:
    case ETIMEDOUT: return true;
    default: return false;
    }
}

// Accept errors of a passing shortage: the next accept waits a moment.
bool shortage_error(const error_code& ec) {
    if (ec.category() != boost::system::system_category()) return false;
    return ec.value() == EMFILE || ec.value() == ENFILE || ec.value() == ENOBUFS || ec.value() == ENOMEM;
}

// The processors this process may run on (a CPU set or container limit
// counts), at least 1.
unsigned processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

// Runs the handlers of `context` until it stops. A handler that runs out of
// memory loses its own task only: what the task held goes away with it (a
// connection whose page could not be made closes without an answer), and the
// thread goes on serving. The line is a fixed text: nothing is allocated for it.
void run_handlers(net::io_context& context) {
    for (;;) {
        try {
            context.run();
            return;
        } catch (const std::bad_alloc&) {
            std::fputs("tarnwick webapp: out of memory, a request was dropped\n", stderr);
        }
    }
}

int descriptor_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > INT_MAX)
        return INT_MAX;
    return static_cast<int>(limit.rlim_cur);
}

}  // namespace

// ---- the server -------------------------------------------------------------

struct Server::Impl {
    // Owned by pointer so that `run` can end every task in order: the
    // acceptor, then the application thread's queue, then the I/O queue with
    // the connections, sessions and timers its handlers hold.
    // One context per I/O thread, each run by its thread alone: a connection
    // lives on one of them, so its handlers need no strand and handing work
    // to it wakes at most that thread. `io` is the first; it also runs the
    // acceptor and the timers.
    std::unique_ptr<net::io_context> io = std::make_unique<net::io_context>(1);
    std::vector<std::unique_ptr<net::io_context>> more_io;
    std::unique_ptr<net::io_context> app = std::make_unique<net::io_context>(1);
    std::unique_ptr<tcp::acceptor> acceptor;
    bool loopback = false;
    std::uint16_t port = 0;

    std::mutex lock;
    bool stopped = false;
    std::string error;

    void end(std::string text) {
        std::lock_guard<std::mutex> guard(lock);
        if (stopped) return;
        stopped = true;
        error = std::move(text);
        if (io) io->stop();
        for (auto& c : more_io) c->stop();
        if (app) app->stop();
    }
};

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Server::~Server() = default;

std::unique_ptr<Server> Server::bind(std::string_view host, std::uint16_t port, std::string& error) {
    auto impl = std::make_unique<Impl>();
    std::string name(host);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        // A colon is only ever part of an IPv6 literal, written with or
        // without its square brackets; "host:port" and the like are no address.
        error_code parse_error;
        (void)net::ip::make_address_v6(name, parse_error);
        if (parse_error) {
            error = "invalid socket address";
            return nullptr;
        }
    }
    tcp::resolver resolver(*impl->io);
    error_code ec;
    auto endpoints = resolver.resolve(name, std::to_string(port), tcp::resolver::numeric_service, ec);
    if (ec) {
        error = ec.message();
        return nullptr;
    }
    if (endpoints.empty()) {
        error = "could not resolve to any addresses";
        return nullptr;
    }
    for (const auto& entry : endpoints) {
        auto acceptor = std::make_unique<tcp::acceptor>(*impl->io);
        const tcp::endpoint endpoint = entry.endpoint();
        if (acceptor->open(endpoint.protocol(), ec) || acceptor->set_option(tcp::acceptor::reuse_address(true), ec) ||
            acceptor->bind(endpoint, ec) || acceptor->listen(1024, ec) || acceptor->non_blocking(true, ec)) {
            error = ec.message();
            continue;
        }
        impl->loopback = endpoint.address().is_loopback();
        impl->port = acceptor->local_endpoint(ec).port();
        impl->acceptor = std::move(acceptor);
        return std::unique_ptr<Server>(new Server(std::move(impl)));
    }
    return nullptr;
}

std::uint16_t Server::port() const { return impl_->port; }

void Server::stop() { impl_->end(""); }

std::string Server::run(EventDispatcher& dispatcher, const ServerSettings& settings) {
    Impl& s = *impl_;
    Core core{*s.io, *s.app, dispatcher, settings, s.loopback, {}, {}};
    const int descriptor_cap = std::max(1, descriptor_limit() - settings.descriptor_reserve);
    const unsigned io_threads = settings.io_threads ? settings.io_threads : processors();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        for (unsigned i = 1; i < io_threads; ++i) s.more_io.push_back(std::make_unique<net::io_context>(1));
    }
    std::vector<net::io_context*> contexts = {s.io.get()};
    for (auto& c : s.more_io) contexts.push_back(c.get());
    core.io_contexts = contexts;
    std::size_t next_context = 0;
    // The context of the next connection, in turn.
    auto pick = [&]() -> net::io_context& { return *contexts[next_context++ % contexts.size()]; };
    {
        std::vector<net::executor_work_guard<net::io_context::executor_type>> io_work;
        for (net::io_context* c : contexts) io_work.push_back(net::make_work_guard(*c));
        auto app_work = net::make_work_guard(*s.app);
        net::steady_timer pause(*s.io);
        tcp::acceptor& acceptor = *s.acceptor;

        // Under a shortage of descriptors a connection gives way: first one
        // whose answer is written and only waits for its acknowledgement,
        // then one still waiting for its request, then the slowest reader of
        // an answer.
        auto give_way = [&] {
            return core.evict_oldest_lingering() || core.evict_oldest_pending() || core.evict_slowest_reader();
        };
        auto start = [&](tcp::socket socket) {
            error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<Connection>(std::move(socket), core)->begin();
        };
        // A newcomer for whom nobody gives way waits here, and the ones behind
        // it in the kernel's queue wait there, until a descriptor frees or
        // its wait (the request time-out) is over.
        std::optional<tcp::socket> waiting;
        Clock::time_point waiting_since;
        std::function<void()> accept_next;
        std::function<void()> wait_for_room = [&] {
            pause.expires_after(std::chrono::milliseconds(10));
            pause.async_wait([&](error_code e) {
                if (e || !waiting) return;
                const bool room = core.sockets.load() < descriptor_cap || give_way();
                if (!room && Clock::now() - waiting_since < core.settings.request_timeout) return wait_for_room();
                tcp::socket socket = std::move(*waiting);
                waiting.reset();
                if (room) {
                    start(std::move(socket));
                } else {
                    error_code ignored;
                    socket.close(ignored);
                }
                accept_next();
            });
        };

        // Handles one accepted socket (or accept error); false when accepting
        // is over or must wait.
        auto accepted = [&](error_code ec, tcp::socket socket) -> bool {
            if (ec) {
                if (ec == net::error::operation_aborted) return false;
                if (per_connection_error(ec)) return true;
                if (shortage_error(ec)) {
                    // A connection that gave way frees its descriptor as soon
                    // as its own thread closes it: try again almost at once.
                    const bool evicted = give_way();
                    pause.expires_after(std::chrono::milliseconds(evicted ? 1 : 50));
                    pause.async_wait([&](error_code e) {
                        if (!e) accept_next();
                    });
                    return false;
                }
                s.end(ec.message());
                return false;
            }
            if (core.sockets.load() >= descriptor_cap && !give_way()) {
                waiting.emplace(std::move(socket));
                waiting_since = Clock::now();
                wait_for_room();
                return false;
            }
            start(std::move(socket));
            return true;
        };
        accept_next = [&] {
            acceptor.async_accept(pick(), [&](error_code ec, tcp::socket socket) {
                if (!accepted(ec, std::move(socket))) return;
                // Under load more connections wait already: take them without
                // a round through the reactor each.
                for (int taken = 0; taken < 64; ++taken) {
                    tcp::socket next(pick());
                    error_code e;
                    acceptor.accept(next, e);
                    if (e == net::error::would_block || e == net::error::try_again) break;
                    if (!accepted(e, std::move(next))) return;
                }
                accept_next();
            });
        };

        std::vector<std::thread> threads;
        std::thread app_thread;
        try {
            app_thread = std::thread([&] { run_handlers(*s.app); });
            for (std::size_t i = 1; i < contexts.size(); ++i)
                threads.emplace_back([&, i] { run_handlers(*contexts[i]); });
        } catch (const std::system_error& e) {
            s.end(e.code().message());
        } catch (const std::bad_alloc&) {
            s.end("out of memory");  // short enough to need no allocation
        }

        bool stopped_early = false;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            stopped_early = s.stopped;
        }
        if (!stopped_early) {
            for (std::size_t i = 0; i < settings.timer_seconds.size(); ++i)
                std::make_shared<TimerTask>(core, i, timer_period(settings.timer_seconds[i]))->begin();
            accept_next();
            run_handlers(*s.io);
        }
        s.end("");
        for (std::thread& t : threads) t.join();
        if (app_thread.joinable()) app_thread.join();
        error_code ignored;
        acceptor.close(ignored);
    }
    // Every task ends here, with the handlers that hold it.
    std::lock_guard<std::mutex> guard(s.lock);
    s.acceptor.reset();
    s.app.reset();
    s.more_io.clear();
    s.io.reset();
    return s.error;
}

}  // namespace tarn::webapp
