/*
 * Builds missing-cell masks, tests membership of a column's texts and compares two frames. Both
 * mask calls run through one builder that fills a Bool column per source column on the worker pool
 * and then joins them under the old names. Membership is handed to the shared text keys, and
 * equality first compares the frames' shapes and then the columns pair by pair.
 */
#include "services/data/dframe/select/mask.h"

#include <cmath>

#include "core/worker_pool.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

TarnDFrame mask(const TarnDFrame& f, bool missing) {
    const std::vector<std::string>& order = f.order();
    std::vector<Series> out(order.size());
    pool::for_each_chunk(order.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t c = lo; c < hi; ++c) {
            const Series& s = f.get(order[c]);
            const std::size_t n = s.size();
            // Bool cells have no missing state, so their columns keep this starting value: 0 for
            // `isna`, 1 for `notna`.
            std::vector<std::uint8_t> flags(n, missing ? 0 : 1);
            if (s.kind() != Kind::Bool) {
                const std::span<const double> nums = s.f64s();
                const std::span<const std::string_view> texts = s.strs();
                pool::for_each_chunk(n, keys::piece_length(n), [&](std::size_t, std::size_t a, std::size_t b) {
                    for (std::size_t i = a; i < b; ++i) {
                        // One of the two spans is empty, since a Series answers an empty span for
                        // another kind; the kind must be tested before either is indexed.
                        const bool gap = s.kind() == Kind::F64 ? std::isnan(nums[i]) : texts[i].empty();
                        flags[i] = gap == missing ? 1 : 0;
                    }
                });
            }
            out[c] = Series::boolean(std::move(flags));
        }
    });
    std::vector<std::pair<std::string, Series>> cols;
    for (std::size_t c = 0; c < order.size(); ++c) cols.emplace_back(order[c], std::move(out[c]));
    // The row count is passed on because a frame without columns has no cells to take it from.
    return TarnDFrame::from_columns(std::move(cols), f.n_rows());
}

bool same_column(const Series& a, const Series& b) {
    if (a.kind() == Kind::F64 && b.kind() == Kind::F64) {
        const std::span<const double> x = a.f64s();
        const std::span<const double> y = b.f64s();
        const std::size_t n = std::min(x.size(), y.size());
        for (std::size_t i = 0; i < n; ++i) {
            // NaN differs from itself under ==, so a pair of NaN needs its own test.
            if (!(x[i] == y[i] || (std::isnan(x[i]) && std::isnan(y[i])))) return false;
        }
        return true;
    }
    if (a.kind() == Kind::Bool && b.kind() == Kind::Bool) {
        if (a.bool_buffer() == b.bool_buffer()) return true;
        return std::ranges::equal(a.bools(), b.bools());
    }
    // Mixed kinds meet here too: a Bool true equals the text "true".
    return a.to_str_vec() == b.to_str_vec();
}

}  // namespace

TarnDFrame isna(const TarnDFrame& f) { return mask(f, true); }

TarnDFrame notna(const TarnDFrame& f) { return mask(f, false); }

std::vector<std::uint8_t> isin(const TarnDFrame& f, const std::string& col, const std::vector<std::string>& values) {
    return keys::text_member(f.get(col), values);
}

bool equals(const TarnDFrame& a, const TarnDFrame& b) {
    if (a.order().size() != b.order().size()) return false;
    if (a.order().empty()) return a.n_rows() == b.n_rows();
    if (a.order() != b.order()) return false;
    if (a.n_rows() != b.n_rows()) return false;
    for (const std::string& name : a.order()) {
        if (!same_column(a.get(name), b.get(name))) return false;
    }
    return true;
}

}  // namespace tarn::dframe
