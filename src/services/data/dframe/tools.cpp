#include "services/data/dframe/tools.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "core/dispatch.h"
#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "services/data/dframe/construct/columns.h"

namespace tarn::dframe {

TarnDFrame drop(const TarnDFrame& f, const std::vector<std::string>& names) {
    const std::unordered_set<std::string> gone(names.begin(), names.end());
    std::vector<std::pair<std::string, Series>> out;
    for (const std::string& name : f.order()) {
        if (gone.count(name) == 0) out.emplace_back(name, f.get(name));
    }
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

TarnDFrame clip(const TarnDFrame& f, const std::string& col, double lo, double hi) {
    std::vector<double> values = f.get(col).to_f64_vec();
    if (!values.empty() && !(lo <= hi)) {
        std::string message = "clip bounds admit no value: lo=";
        kit::put_shortest_named(message, lo);
        message += ", hi=";
        kit::put_shortest_named(message, hi);
        throw FrameValueError{std::move(message)};
    }
    for (double& v : values) {
        if (v == v) v = std::min(hi, std::max(lo, v));
    }
    std::vector<std::pair<std::string, Series>> out;
    const Series clipped = Series::f64(std::move(values));
    for (const std::string& name : f.order()) out.emplace_back(name, name == col ? clipped : f.get(name));
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

std::vector<std::uint8_t> isin(const TarnDFrame& f, const std::string& col, const std::vector<std::string>& values) {
    const Series& s = f.get(col);
    const std::unordered_set<std::string_view, FxHasher> wanted(values.begin(), values.end());
    std::vector<std::uint8_t> out(s.size());
    std::vector<std::string> converted;
    std::span<const std::string_view> texts = s.strs();
    std::vector<std::string_view> views;
    if (s.kind() != Kind::Str) {
        converted = s.to_str_vec();
        views.assign(converted.begin(), converted.end());
        texts = views;
    }
    const std::size_t n = out.size();
    const std::size_t len = std::max<std::size_t>(1024, n / (core::worker_pool::worker_count() * 4) + 1);
    core::worker_pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = wanted.count(texts[i]) != 0 ? 1 : 0;
    });
    return out;
}

std::vector<std::uint8_t> duplicated(const TarnDFrame& f, const std::vector<std::string>* subset) {
    const std::vector<std::string>& names = subset != nullptr ? *subset : f.order();
    std::vector<ColumnRef> keys;
    for (const std::string& name : names) keys.push_back(ColumnRef::of(f.get(name)));
    const std::size_t n = static_cast<std::size_t>(f.n_rows());
    auto same = [&](std::size_t a, std::size_t b) {
        for (const ColumnRef& k : keys) {
            switch (k.kind) {
            case Kind::F64:
                if (std::bit_cast<std::uint64_t>(k.f64[a]) != std::bit_cast<std::uint64_t>(k.f64[b])) return false;
                break;
            case Kind::Bool:
                if (k.bools[a] != k.bools[b]) return false;
                break;
            case Kind::Str:
                if (k.strs[a] != k.strs[b]) return false;
                break;
            }
        }
        return true;
    };
    std::unordered_map<std::uint64_t, std::vector<std::size_t>, PassThroughHasher> index;
    std::vector<std::uint8_t> out(n, 0);
    for (std::size_t r = 0; r < n; ++r) {
        std::vector<std::size_t>& rows = index[row_hash(keys, r)];
        bool dup = false;
        for (std::size_t p : rows) {
            if (same(p, r)) {
                dup = true;
                break;
            }
        }
        if (dup) {
            out[r] = 1;
        } else {
            rows.push_back(r);
        }
    }
    return out;
}

double kurt(const TarnDFrame& f, const std::string& col) {
    std::vector<double> values = f.get(col).to_f64_vec();
    std::erase_if(values, [](double v) { return std::isnan(v); });
    const std::size_t n = values.size();
    if (n < 4) return 0.0;
    const double m = dispatch::stats_par(values).sum / static_cast<double>(n);
    // Each piece adds its own pair of moment sums in order; the pairs are then
    // added in piece order.
    namespace pool = core::worker_pool;
    const std::size_t len = std::max<std::size_t>(1, (n + pool::worker_count() - 1) / pool::worker_count());
    std::vector<std::pair<double, double>> partial(pool::chunk_count(n, len));
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        double s2 = 0.0;
        double s4 = 0.0;
        for (std::size_t i = lo; i < hi; ++i) {
            const double d = values[i] - m;
            const double d2 = d * d;
            s2 += d2;
            s4 += d2 * d2;
        }
        partial[c] = {s2, s4};
    });
    double s2 = 0.0;
    double s4 = 0.0;
    for (const auto& [a, b] : partial) {
        s2 += a;
        s4 += b;
    }
    const double nf = static_cast<double>(n);
    const double m2 = s2 / nf;
    if (!(m2 > 0.0)) return 0.0;
    const double m4 = s4 / nf;
    return ((nf + 1.0) * (m4 / (m2 * m2) - 3.0) + 6.0) * ((nf - 1.0) / ((nf - 3.0) * (nf - 2.0)));
}

}  // namespace tarn::dframe
