// Frozen: src/services/plot/statistical/icicle/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/icicle/build.h"
#include "services/plot/statistical/icicle/radial.h"

namespace tarn::oracle::path::icicle {
using namespace ::tarn::icicle;

namespace {

using common::Prepared;
using common::Rect;

constexpr std::uint32_t RANK_STOPS[] = {0x6366f1, 0x06b6d4, 0x22c55e, 0xfbbf24, 0xef4444};

template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

}  // namespace

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const IcicleSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_icicle_html(page, spec);
        return html::apply(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: icicle could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::icicle
