#include "services/data/dframe/window/rolling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data_processor.h"
#include "kit/large_buffer.h"
#include "services/data/dframe/transform/derive.h"

namespace tarn::dframe::window {

namespace {

namespace pool = core::worker_pool;

constexpr double INF = std::numeric_limits<double>::infinity();

// The output rows [first, n) cut into pieces for the pool; pieces are long
// enough that the rows a piece reads before its first row cost little.
template <class F>
void over_rows(std::size_t first, std::size_t n, std::size_t width, F&& fn) {
    if (first >= n) return;
    const std::size_t rows = n - first;
    const std::size_t workers = pool::worker_count();
    const std::size_t len = std::max<std::size_t>({1024, width, (rows + workers * 4 - 1) / (workers * 4)});
    pool::for_each_chunk(rows, len, [&](std::size_t, std::size_t lo, std::size_t hi) { fn(first + lo, first + hi); });
}

// Sums (and, with STD, deviations) of LANES neighbouring windows side by
// side: lane k adds its own window's values in the window's order, so every
// lane's answer is the one-window answer.
template <bool STD>
void sums_block(const double* x, std::size_t i, std::size_t w, double* out, bool mean) {
    constexpr std::size_t LANES = 32;
    double sum[LANES] = {};
    const double* from = x + (i + 1 - w);
    for (std::size_t j = 0; j < w; ++j)
        for (std::size_t k = 0; k < LANES; ++k) sum[k] += from[j + k];
    const double count = static_cast<double>(w);
    if constexpr (STD) {
        double m[LANES], dev[LANES] = {};
        for (std::size_t k = 0; k < LANES; ++k) m[k] = sum[k] / count;
        for (std::size_t j = 0; j < w; ++j)
            for (std::size_t k = 0; k < LANES; ++k) {
                const double d = from[j + k] - m[k];
                dev[k] += d * d;
            }
        const double denom = static_cast<double>(w > 1 ? w - 1 : 1);
        for (std::size_t k = 0; k < LANES; ++k) out[i + k] = std::sqrt(dev[k] / denom);
    } else {
        for (std::size_t k = 0; k < LANES; ++k) out[i + k] = mean ? sum[k] / count : sum[k];
    }
}

void sums(std::span<const double> x, std::size_t w, Rolling what, double* out) {
    constexpr std::size_t LANES = 32;
    const std::size_t n = x.size();
    const auto one = [&](std::size_t i) {
        const std::span<const double> win = x.subspan(i + 1 - w, w);
        out[i] = what == Rolling::Sum ? window_sum(win) : what == Rolling::Mean ? window_mean(win) : window_std(win);
    };
    over_rows(w - 1, n, w, [&](std::size_t lo, std::size_t hi) {
        std::size_t i = lo;
        for (; i + LANES <= hi; i += LANES) {
            if (what == Rolling::Std) sums_block<true>(x.data(), i, w, out, false);
            else sums_block<false>(x.data(), i, w, out, what == Rolling::Mean);
        }
        for (; i < hi; ++i) one(i);
    });
}

// Narrow windows: LANES neighbouring windows scanned side by side, each lane
// from its oldest value to its newest; NaN never wins a comparison and the
// earlier value stays on a tie, as in the one-window scan, which also
// answers a lane that met NaN only.
template <bool MIN>
void narrow_extremes(std::span<const double> x, std::size_t w, double* out) {
    constexpr std::size_t LANES = 32;
    const double never = MIN ? INF : -INF;
    over_rows(w - 1, x.size(), w, [&](std::size_t lo, std::size_t hi) {
        std::size_t i = lo;
        for (; i + LANES <= hi; i += LANES) {
            double best[LANES];
            for (std::size_t k = 0; k < LANES; ++k) best[k] = never;
            const double* from = x.data() + (i + 1 - w);
            for (std::size_t j = 0; j < w; ++j)
                for (std::size_t k = 0; k < LANES; ++k) {
                    const double v = from[j + k];
                    best[k] = (MIN ? v < best[k] : v > best[k]) ? v : best[k];
                }
            bool never_won = false;
            for (std::size_t k = 0; k < LANES; ++k) {
                out[i + k] = best[k];
                never_won |= best[k] == never;
            }
            // A lane left at the value that never wins may have met NaN only.
            if (never_won)
                for (std::size_t k = 0; k < LANES; ++k)
                    if (best[k] == never) out[i + k] = MIN ? window_min(x.subspan(i + k + 1 - w, w))
                                                           : window_max(x.subspan(i + k + 1 - w, w));
        }
        for (; i < hi; ++i) {
            const std::span<const double> win = x.subspan(i + 1 - w, w);
            out[i] = MIN ? window_min(win) : window_max(win);
        }
    });
}

// Windows up to this width are scanned whole; wider ones go through blocks.
constexpr std::size_t NARROW = 8;

// A window of NaN only has no least or greatest value: among the rows
// [lo, hi) (each at least w - 1), those left holding the value that never
// wins read their window, each from where the one before stopped, and
// become NaN when it holds no number.
void without_numbers(std::span<const double> x, std::size_t w, double never, double* out, std::size_t lo,
                     std::size_t hi) {
    std::size_t read_to = 0;       // rows below it are read
    std::size_t after_number = 0;  // one past the row of the last number read, 0 for none
    for (std::size_t i = lo; i < hi; ++i) {
        if (out[i] != never) continue;
        // Row i's window starts at row i + 1 - w.
        for (std::size_t j = std::max(read_to, i + 1 - w); j <= i; ++j)
            if (!std::isnan(x[j])) after_number = j + 1;
        read_to = i + 1;
        if (after_number < i + 2 - w) out[i] = std::numeric_limits<double>::quiet_NaN();
    }
}

// Least (or greatest) of every window from blocks of W rows: the best of
// each block's tail (read backwards) and of the next block's head (read
// forwards) make every window's answer in two reads, without branches that
// depend on the data. NaN reads as the value that never wins (+inf for the
// least), which a window of NaN only is left holding (`without_numbers`
// then turns it into NaN); on a tie the earlier value stays, as in a scan from
// the oldest value. A block's tail is made just before the next block's head
// is read, into a buffer of one block that stays in the cache, so the rows
// are read from memory once and the answers written once.
template <bool MIN>
void extremes(std::span<const double> x, std::size_t w, double* out) {
    if (w <= NARROW) {
        narrow_extremes<MIN>(x, w, out);
        return;
    }
    const std::size_t n = x.size();
    const double never = MIN ? INF : -INF;
    const auto value = [&](std::size_t i) { return std::isnan(x[i]) ? never : x[i]; };
    // `later` replaces `earlier` only when strictly better.
    const auto pick = [](double earlier, double later) {
        return (MIN ? later < earlier : later > earlier) ? later : earlier;
    };
    // The tail of the block at `lo`, read backwards: the earlier value wins a
    // tie. A NaN fails every comparison, so inside the loops it never wins
    // without being read as `never` first (which could win only a tie with
    // `never` itself, the same number).
    const auto tail_of = [&](std::size_t lo, std::size_t hi, double* tail) {
        double best = value(hi - 1);
        tail[hi - 1 - lo] = best;
        for (std::size_t i = hi - 1; i-- > lo;) {
            const double v = x[i];
            best = (MIN ? v <= best : v >= best) ? v : best;
            tail[i - lo] = best;
        }
    };
    const std::size_t blocks = (n + w - 1) / w;
    const std::size_t per_piece = std::max<std::size_t>(1, (1 << 16) / w);
    // One block and the tail of the one before it.
    const auto one_block = [&](std::size_t b, double* tail) {
        const std::size_t lo = b * w, hi = std::min(n, lo + w);
        if (b > 0) tail_of(lo - w, lo, tail);  // the block before, whole
        double head = never;
        bool never_won = false;
        for (std::size_t i = lo; i < hi; ++i) {
            head = pick(head, x[i]);
            if (i + 1 >= w) {
                const double best = i + 1 - w == lo ? head : pick(tail[i + 1 - lo], head);
                out[i] = best;
                never_won |= best == never;
            }
        }
        if (never_won) without_numbers(x, w, never, out, std::max(lo, w - 1), hi);
    };
    // GROUP whole blocks from b (at least 1) the same way, side by side: each
    // block's scans are chains of comparisons, each waiting on the one
    // before, so the chains of several blocks run at once.
    constexpr std::size_t GROUP = 4;
    //
    // The comparisons are written in the forms the processor's own least and
    // greatest instructions compute exactly (NaN and ties included), so each
    // chain waits on one instruction a row: a NaN is first read as `never`,
    // and the row read earlier takes a tie.
    const auto as_number = [&](double v) { return (MIN ? v < never : v > never) ? v : never; };
    const auto earlier_on_tie = [](double later_best, double earlier) {
        return (MIN ? later_best < earlier : later_best > earlier) ? later_best : earlier;
    };
    const auto group_of_blocks = [&](std::size_t b, double* tails) {
        double best[GROUP];
#pragma GCC unroll 4
        for (std::size_t q = 0; q < GROUP; ++q) {
            best[q] = value((b + q) * w - 1);
            tails[q * w + w - 1] = best[q];
        }
        for (std::size_t o = w - 1; o-- > 0;) {
#pragma GCC unroll 4
            for (std::size_t q = 0; q < GROUP; ++q) {
                best[q] = earlier_on_tie(best[q], as_number(x[(b - 1 + q) * w + o]));
                tails[q * w + o] = best[q];
            }
        }
        double head[GROUP];
#pragma GCC unroll 4
        for (std::size_t q = 0; q < GROUP; ++q) head[q] = never;
        // The answer nearest `never` in each block: it equals `never` exactly
        // when some answer does (no answer is NaN).
        double nearest[GROUP];
#pragma GCC unroll 4
        for (std::size_t q = 0; q < GROUP; ++q) nearest[q] = -never;
        const auto put = [&](std::size_t q, std::size_t i, double answer) {
            out[i] = answer;
            nearest[q] = (MIN ? answer > nearest[q] : answer < nearest[q]) ? answer : nearest[q];
        };
        for (std::size_t o = 0; o + 1 < w; ++o) {
#pragma GCC unroll 4
            for (std::size_t q = 0; q < GROUP; ++q) {
                const std::size_t i = (b + q) * w + o;
                head[q] = pick(head[q], x[i]);
                put(q, i, pick(tails[q * w + o + 1], head[q]));
            }
        }
#pragma GCC unroll 4
        for (std::size_t q = 0; q < GROUP; ++q) {
            const std::size_t i = (b + q) * w + w - 1;
            head[q] = pick(head[q], x[i]);
            put(q, i, head[q]);
        }
        bool never_won = false;
#pragma GCC unroll 4
        for (std::size_t q = 0; q < GROUP; ++q) never_won |= nearest[q] == never;
        if (never_won) without_numbers(x, w, never, out, b * w, (b + GROUP) * w);
    };
    pool::for_each_chunk(blocks, per_piece, [&](std::size_t, std::size_t b0, std::size_t b1) {
        std::vector<double> tails(GROUP * w);
        std::size_t b = b0;
        if (b == 0) one_block(b++, tails.data());
        for (; b + GROUP <= b1 && (b + GROUP) * w <= n; b += GROUP) group_of_blocks(b, tails.data());
        for (; b < b1; ++b) one_block(b, tails.data());
    });
}

}  // namespace

double window_sum(std::span<const double> w) {
    double s = 0.0;
    for (double v : w) s += v;
    return s;
}

double window_mean(std::span<const double> w) { return window_sum(w) / static_cast<double>(w.size()); }

double window_std(std::span<const double> w) {
    const double m = window_mean(w);
    double s = 0.0;
    for (double v : w) s += (v - m) * (v - m);
    return std::sqrt(s / static_cast<double>(w.size() > 1 ? w.size() - 1 : 1));
}

// The bucket aggregators answer NaN for a window without a number.
double window_min(std::span<const double> w) { return data_processor::agg_min(w); }

double window_max(std::span<const double> w) { return data_processor::agg_max(w); }

std::vector<double> rolling_apply(std::span<const double> x, std::uint64_t width, WindowFn fn) {
    const std::size_t n = x.size();
    std::vector<double> out = kit::large_filled(n, std::nan(""));
    const std::uint64_t w = std::max<std::uint64_t>(width, 1);
    if (w > n) return out;
    over_rows(static_cast<std::size_t>(w - 1), n, static_cast<std::size_t>(w), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = fn(x.subspan(i + 1 - w, w));
    });
    return out;
}

kit::UnwrittenDoubles rolling(std::span<const double> x, std::uint64_t width, Rolling what) {
    const std::size_t n = x.size();
    kit::UnwrittenDoubles out = kit::large_unwritten(n);
    const std::uint64_t w = std::max<std::uint64_t>(width, 1);
    // The rows before the first whole window are NaN; every later one is written below.
    std::fill_n(out.data(), static_cast<std::size_t>(std::min<std::uint64_t>(n, w - 1)), std::nan(""));
    if (w > n) return out;
    switch (what) {
    case Rolling::Min: extremes<true>(x, static_cast<std::size_t>(w), out.data()); break;
    case Rolling::Max: extremes<false>(x, static_cast<std::size_t>(w), out.data()); break;
    default: sums(x, static_cast<std::size_t>(w), what, out.data()); break;
    }
    return out;
}

std::vector<double> expanding_sum(std::span<const double> x) {
    std::vector<double> out = kit::large_filled(x.size());
    double t = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) out[i] = t += x[i];
    return out;
}

std::vector<double> expanding_mean(std::span<const double> x) {
    std::vector<double> out = kit::large_filled(x.size());
    double t = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        t += x[i];
        out[i] = t / static_cast<double>(i + 1);
    }
    return out;
}

std::vector<double> expanding_std(std::span<const double> x) {
    std::vector<double> out = kit::large_filled(x.size());
    double mean = 0.0, m2 = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double k = static_cast<double>(i + 1);
        const double old_mean = mean;
        mean = mean + (x[i] - mean) / k;
        m2 = m2 + (x[i] - mean) * (x[i] - old_mean);
        // One value has no spread: 0.0, or NaN when it is missing.
        out[i] = i + 1 < 2 ? (std::isnan(x[i]) ? x[i] : 0.0) : std::sqrt(m2 / (k - 1.0));
    }
    return out;
}

std::vector<double> ewm_mean(std::span<const double> x, double alpha) {
    std::vector<double> out = kit::large_filled(x.size());
    if (x.empty()) return out;
    const double keep = 1.0 - alpha;
    out[0] = x[0];
    for (std::size_t i = 1; i < x.size(); ++i) {
        out[i] = std::isnan(out[i - 1]) ? x[i] : keep * out[i - 1] + alpha * x[i];
    }
    return out;
}

TarnDFrame rolling_column(const TarnDFrame& f, const std::string& col, std::uint64_t window, Rolling what) {
    static constexpr const char* NAMES[] = {"sum", "mean", "std", "min", "max"};
    std::vector<double> scratch;
    const std::span<const double> x = f64_cells(f.get(col), scratch);
    kit::UnwrittenDoubles out = rolling(x, window, what);
    const std::string suffix = "roll" + std::to_string(window) + "_" + NAMES[static_cast<int>(what)];
    return push_derived(f, col, suffix, Series::f64_shared(kit::SharedDoubles(std::move(out))));
}

TarnDFrame expanding_column(const TarnDFrame& f, const std::string& col, Running what) {
    std::vector<double> scratch;
    const std::span<const double> x = f64_cells(f.get(col), scratch);
    std::vector<double> out = what == Running::Sum    ? expanding_sum(x)
                              : what == Running::Mean ? expanding_mean(x)
                                                      : expanding_std(x);
    static constexpr const char* NAMES[] = {"expanding_sum", "expanding_mean", "expanding_std"};
    return push_derived(f, col, NAMES[static_cast<int>(what)], Series::f64(std::move(out)));
}

TarnDFrame ewm_column(const TarnDFrame& f, const std::string& col, double alpha) {
    std::vector<double> scratch;
    const std::span<const double> x = f64_cells(f.get(col), scratch);
    return push_derived(f, col, "ewm_mean", Series::f64(ewm_mean(x, alpha)));
}

}  // namespace tarn::dframe::window
