#include "services/plot/seaborn/_3d/bar_3d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "kit/numfmt.h"
#include "services/plot/apply/heat_legend.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/scene3d/js_3d.h"
#include "services/plot/seaborn/_3d/frame.h"
#include "services/plot/statistical/bar/common.h"
#include "services/plot/statistical/common/page_reserve.h"

namespace tarn::_3d {
namespace {

using bar::BarVariant;

constexpr std::uint8_t BAR_MODE = 1;
constexpr std::string_view DEFAULT_SCENE = "default";
constexpr std::string_view NIGHT_BACKGROUND = "#090d18";

// Value of `list` at `k`, 0 past its end.
double at_or_zero(const std::vector<double>& list, std::size_t k) { return k < list.size() ? list[k] : 0.0; }

// Depth position of item `i` of `count` centred on 0.
double centred(std::size_t i, std::size_t count) {
    return static_cast<double>(i) - (static_cast<double>(count) - 1.0) / 2.0;
}

// The series a layout may use: as many as fit the bar family's cells over the
// categories (a short request naming many empty series over many labels
// would otherwise walk billions of cells).
std::size_t series_used(const BarBlockInput& in) { return bar::series_that_fit(in.series.size(), in.categories); }

void lay_out_basic(const BarBlockInput& in, bool horizontal, std::vector<BarBlock>& out) {
    const std::size_t count = std::max(in.values.size(), in.categories);
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double v = at_or_zero(in.values, k);
        const auto pos = static_cast<double>(k);
        if (horizontal) {
            out.push_back({v / 2, pos, 0, 0.22, std::fabs(v) / 2, 0.35, k});
        } else {
            out.push_back({pos, 0, 0, v, 0.35, 0.35, k});
        }
    }
}

void lay_out_grouped(const BarBlockInput& in, std::vector<BarBlock>& out) {
    const std::size_t series = series_used(in);
    for (std::size_t j = 0; j < in.categories; ++j) {
        for (std::size_t i = 0; i < series; ++i) {
            const double v = at_or_zero(in.series[i], j);
            if (!std::isfinite(v)) continue;
            out.push_back({static_cast<double>(j), centred(i, series), 0, v, 0.32, 0.32, i});
        }
    }
}

void lay_out_stacked(const BarBlockInput& in, std::vector<BarBlock>& out) {
    const std::size_t series = series_used(in);
    for (std::size_t j = 0; j < in.categories; ++j) {
        double base = 0;
        for (std::size_t i = 0; i < series; ++i) {
            const double v = at_or_zero(in.series[i], j);
            if (!std::isfinite(v)) continue;
            out.push_back({static_cast<double>(j), 0, base, base + v, 0.32, 0.32, i});
            base += v;
        }
    }
}

// Each category's positive values fill 0 to 100, its negative ones 0 to -100.
void lay_out_relative(const BarBlockInput& in, std::vector<BarBlock>& out) {
    const std::size_t series = series_used(in);
    for (std::size_t j = 0; j < in.categories; ++j) {
        double positive = 0, negative = 0;
        for (std::size_t i = 0; i < series; ++i) {
            const double v = at_or_zero(in.series[i], j);
            if (!std::isfinite(v)) continue;
            (v >= 0 ? positive : negative) += v;
        }
        double up = 0, down = 0;
        for (std::size_t i = 0; i < series; ++i) {
            const double v = at_or_zero(in.series[i], j);
            if (!std::isfinite(v)) continue;
            const double p =
                v >= 0 ? v / std::max(positive, 1e-9) * 100 : v / std::max(std::fabs(negative), 1e-9) * 100;
            if (p >= 0) {
                out.push_back({static_cast<double>(j), 0, up, up + p, 0.32, 0.32, i});
                up += p;
            } else {
                out.push_back({static_cast<double>(j), 0, down + p, down, 0.32, 0.32, i});
                down += p;
            }
        }
    }
}

// Series grouped by `offset_groups` (a series past its end by its own
// number written out), groups in order of first appearance; each group a
// stack of its own at its own depth.
void lay_out_grouped_stacked(const BarBlockInput& in, std::vector<BarBlock>& out) {
    const std::size_t series = series_used(in);
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<std::string, std::size_t> group_of;
    for (std::size_t i = 0; i < series; ++i) {
        std::string key = i < in.offset_groups.size() ? in.offset_groups[i] : std::to_string(i);
        const auto [it, added] = group_of.try_emplace(std::move(key), groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(i);
    }
    for (std::size_t j = 0; j < in.categories; ++j) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            double base = 0;
            for (std::size_t m : groups[g]) {
                const double v = at_or_zero(in.series[m], j);
                if (!std::isfinite(v)) continue;
                out.push_back({static_cast<double>(j), centred(g, groups.size()), base, base + v, 0.30, 0.30, m});
                base += v;
            }
        }
    }
}

// Columns as wide as `widths` (when it names every column), each one high,
// split by the series' shares of its positive values.
void lay_out_marimekko(const BarBlockInput& in, std::vector<BarBlock>& out) {
    const std::size_t series = series_used(in);
    const bool own_widths = in.widths.size() == in.categories;
    double left = 0;
    for (std::size_t j = 0; j < in.categories; ++j) {
        const double given = own_widths ? in.widths[j] : 1.0;
        const double w = given >= 0.05 ? given : 0.05;  // NaN too
        double total = 0;
        for (std::size_t i = 0; i < series; ++i) {
            const double v = at_or_zero(in.series[i], j);
            if (v > 0 && std::isfinite(v)) total += v;
        }
        if (total > 0) {
            double base = 0;
            for (std::size_t i = 0; i < series; ++i) {
                const double v = at_or_zero(in.series[i], j);
                if (!(v > 0 && std::isfinite(v))) continue;
                out.push_back({left + w / 2, 0, base, base + v / total, w / 2 * 0.92, 0.32, i});
                base += v / total;
            }
        }
        left += w;
    }
}

// Icons of `units_per_icon` each, stacked `max_icons_per_column` high, the
// columns of one value side by side; at most MAX_PICTOGRAM_ICONS in all.
void lay_out_pictogram(const BarBlockInput& in, std::vector<BarBlock>& out) {
    const double units = std::fmax(in.units_per_icon, 1.0);  // NaN counts as 1
    const std::int64_t per_column = in.max_icons_per_column ? std::max<std::int32_t>(*in.max_icons_per_column, 1) : 10;
    std::uint64_t asked = 0;
    for (std::size_t j = 0; j < in.values.size(); ++j) {
        const std::int64_t count = kit::sat_i64(std::round(in.values[j] / units));
        if (count < 1) continue;
        asked = kit::sat_add_u64(asked, static_cast<std::uint64_t>(count));
        const std::uint64_t room = MAX_PICTOGRAM_ICONS - std::min<std::uint64_t>(out.size(), MAX_PICTOGRAM_ICONS);
        const std::int64_t made =
            static_cast<std::int64_t>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(count)));
        for (std::int64_t k = 0; k < made; ++k) {
            const auto column = static_cast<double>(k / per_column);
            const auto row = static_cast<double>(k % per_column);
            out.push_back({static_cast<double>(j) + column * 0.55, 0, row * 0.22, row * 0.22 + 0.18, 0.12, 0.12, j});
        }
    }
    if (asked > out.size()) {
        std::fprintf(stderr, "tarnwick: 3D pictogram limited to its first %zu of %llu icons\n", out.size(),
                     static_cast<unsigned long long>(asked));
    }
}

// Category positions: 1 apart, 1.6 where a new super-category starts.
std::vector<double> category_positions(const BarBlockInput& in) {
    const std::vector<std::string>& supers = in.super_categories;
    std::vector<double> pos(in.categories, 0.0);
    for (std::size_t j = 1; j < in.categories; ++j) {
        const bool new_super = j - 1 < supers.size() && (j >= supers.size() || supers[j] != supers[j - 1]);
        pos[j] = pos[j - 1] + (new_super ? 1.6 : 1.0);
    }
    return pos;
}

void lay_out_multicategory(const BarBlockInput& in, std::vector<BarBlock>& out) {
    const std::vector<double> pos = category_positions(in);
    if (in.series.empty()) {
        for (std::size_t j = 0; j < in.categories; ++j)
            out.push_back({pos[j], 0, 0, at_or_zero(in.values, j), 0.32, 0.32, j});
        return;
    }
    const std::size_t series = series_used(in);
    for (std::size_t j = 0; j < in.categories; ++j) {
        for (std::size_t i = 0; i < series; ++i) {
            const double v = at_or_zero(in.series[i], j);
            if (!std::isfinite(v)) continue;
            out.push_back({pos[j], centred(i, series), 0, v, 0.30, 0.30, i});
        }
    }
}

// A coordinate as the block lists hold it: four decimals; a sum that left the
// range of doubles is held at its edge, so the script stays a valid one.
void put_coordinate(std::string& out, double v) {
    if (std::isnan(v)) v = 0;
    kit::put_fixed(out, std::clamp(v, -DBL_MAX, DBL_MAX), 4);
}

}  // namespace

std::vector<BarBlock> bar_blocks(const BarBlockInput& in) {
    std::vector<BarBlock> out;
    const bool no_series = in.categories == 0 || in.series.empty();
    switch (in.variant) {
    case BarVariant::Basic: lay_out_basic(in, false, out); break;
    case BarVariant::Horizontal: lay_out_basic(in, true, out); break;
    case BarVariant::Grouped:
        if (!no_series) lay_out_grouped(in, out);
        break;
    case BarVariant::Stacked:
        if (!no_series) lay_out_stacked(in, out);
        break;
    case BarVariant::Relative:
        if (!no_series) lay_out_relative(in, out);
        break;
    case BarVariant::GroupedStacked:
        if (!no_series) lay_out_grouped_stacked(in, out);
        break;
    case BarVariant::Marimekko:
        if (!no_series) lay_out_marimekko(in, out);
        break;
    case BarVariant::Pictogram: lay_out_pictogram(in, out); break;
    case BarVariant::Multicategory: lay_out_multicategory(in, out); break;
    default: break;  // the radial, pyramid, diverging and distribution variants have no 3D form
    }
    return out;
}

std::string bar_blocks_script(const std::vector<BarBlock>& blocks) {
    std::string script;
    script.reserve(common::page_reserve(blocks.size(), 7 * 12, 64));
    script += "var BN=";
    kit::put_uint(script, blocks.size());
    auto list = [&](std::string_view head, double BarBlock::*field) {
        script += head;
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            if (k > 0) script += ',';
            put_coordinate(script, blocks[k].*field);
        }
    };
    list(",BX=[", &BarBlock::x);
    list("],BY=[", &BarBlock::y);
    list("],BZ0=[", &BarBlock::z0);
    list("],BZ1=[", &BarBlock::z1);
    list("],BHW=[", &BarBlock::hw);
    list("],BHD=[", &BarBlock::hd);
    script += "],BCI=[";
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (k > 0) script += ',';
        kit::put_uint(script, blocks[k].ci);
    }
    script += "];";
    return script;
}

html::Page build_bar3d_chart(chart_input::Request& read) {
    try {
        chart_input::ChartRequest& request = read.records();
        chart_input::ChartArgs& args = request.args;
        const chart_input::ChartOpts& opts = request.opts;

        BarBlockInput in;
        in.variant = BarVariant::from_str(opts.variant ? std::string_view(*opts.variant) : "basic");
        if (args.labels) {
            in.categories = args.labels->size();
        } else if (args.z) {
            in.categories = args.z->size();  // the labels "C1", "C2", ..., of which only the count shows
        }
        // The series read the flat values, so they come before the values move.
        for (bar::NamedSeries& s : bar::build_series(args, opts, in.categories))
            in.series.push_back(std::move(s.second));
        if (args.values) {
            in.values = std::move(*args.values);
        } else if (args.z) {
            in.values = std::move(*args.z);
        }
        if (opts.offset_groups) in.offset_groups = *opts.offset_groups;
        if (opts.widths) in.widths = *opts.widths;
        if (opts.super_categories) in.super_categories = *opts.super_categories;
        if (opts.units_per_icon) in.units_per_icon = *opts.units_per_icon;
        in.max_icons_per_column = opts.max_icons_per_column;

        const std::vector<BarBlock> blocks = bar_blocks(in);
        // The page takes its axis ticks from the blocks' centres and tops; with
        // no block, one point at the origin still gives a page.
        std::vector<double> xs(1, 0.0), ys(1, 0.0), zs(1, 0.0);
        if (!blocks.empty()) {
            xs.resize(blocks.size());
            ys.resize(blocks.size());
            zs.resize(blocks.size());
            for (std::size_t k = 0; k < blocks.size(); ++k) {
                xs[k] = blocks[k].x;
                ys[k] = blocks[k].y;
                zs[k] = blocks[k].z1;
            }
        }

        // The scene text goes to the page as the request wrote it; only the
        // text "default" itself (or none) gets the night background.
        const std::string_view scene = opts.scene ? std::string_view(*opts.scene) : DEFAULT_SCENE;
        std::optional<std::string> background = background_of(opts);
        if (!background && scene == DEFAULT_SCENE) background = std::string(NIGHT_BACKGROUND);
        static const std::vector<std::string> NO_LABELS;
        std::string page = js_3d::render_3d_html_impl(
            BAR_MODE, request.title, xs, ys, zs, opts.x_label ? std::string_view(*opts.x_label) : "",
            opts.y_label ? std::string_view(*opts.y_label) : "", opts.z_label ? std::string_view(*opts.z_label) : "Z",
            {}, opts.color_labels ? *opts.color_labels : NO_LABELS, opts.width.value_or(900), opts.height.value_or(560),
            background, scene, bar_blocks_script(blocks));
        html::Page finished = finish_page(std::move(page), opts);
        if (scene == "terrain" && !opts.colorbar_position) return apply::apply_colorbar(std::move(finished), "right");
        return finished;
    } catch (...) {
        return html::failed("3D bar chart", &html::apply_bg3d);
    }
}

}  // namespace tarn::_3d
