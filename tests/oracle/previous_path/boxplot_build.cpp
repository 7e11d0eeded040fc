// Frozen: src/services/plot/statistical/boxplot/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <array>
#include <cstdio>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/boxplot/basic.h"
#include "services/plot/statistical/boxplot/build.h"
#include "services/plot/statistical/boxplot/grouped.h"
#include "services/plot/statistical/boxplot/horizontal.h"
#include "services/plot/statistical/boxplot/letter_value.h"
#include "services/plot/statistical/boxplot/swarm.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::boxplot {
using namespace ::tarn::boxplot;
namespace {

using Renderer = std::string (*)(const BoxplotSpec&);

std::string render_basic(const BoxplotSpec& s) { return basic::render_with(s, s.notch, s.show_points, false); }
std::string render_notched(const BoxplotSpec& s) { return basic::render_with(s, true, s.show_points, false); }
std::string render_points(const BoxplotSpec& s) { return basic::render_with(s, s.notch, true, false); }
std::string render_outliers(const BoxplotSpec& s) { return basic::render_with(s, s.notch, false, true); }
std::string render_grouped(const BoxplotSpec& s) { return grouped::render(s); }

// ---------------------------------------------------------------------------
// Variant dispatch: row v draws variant v. The horizontal variant is drawn
// lying down already, so only an explicit rotation turns its page; every
// other page is also turned by a horizontal orientation.
// ---------------------------------------------------------------------------
struct VariantRoute {
    BoxplotVariant::Code variant;
    Renderer render;
};

constexpr std::array<VariantRoute, BoxplotVariant::COUNT> VARIANT_ROUTES{{
    {BoxplotVariant::Basic, &render_basic},
    {BoxplotVariant::Horizontal, &horizontal::render},
    {BoxplotVariant::Notched, &render_notched},
    {BoxplotVariant::Grouped, &render_grouped},
    {BoxplotVariant::Points, &render_points},
    {BoxplotVariant::Outliers, &render_outliers},
    {BoxplotVariant::Strip, &swarm::render_strip},
    {BoxplotVariant::Swarm, &swarm::render_swarm},
    {BoxplotVariant::Violin, &swarm::render_violin},
    {BoxplotVariant::LetterValue, &letter_value::render},
}};

template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

}  // namespace

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const BoxplotSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_boxplot_html(page, spec);
        if (spec.variant == BoxplotVariant::Horizontal) return html::apply_h(std::move(page), opts);
        return html::apply(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: box plot could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::boxplot
