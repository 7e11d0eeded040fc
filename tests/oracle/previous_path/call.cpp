// The frozen dispatcher: a row's frozen builder, then the chart-method keys
// found by reading the request text again, each method run on a copy of the
// page through its argument text.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "bindings/doc_registry.h"
#include "bindings/fn_registry.h"
#include "bindings/method_keys.h"
#include "bindings/method_registry.h"
#include "kit/json.h"
#include "kit/text.h"
#include "oracle/previous_path.h"
#include "oracle/previous_path/old_steps.h"
#include "oracle/previous_reader.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/default/firehose/build.h"
#include "services/plot/default/line/build.h"
#include "services/plot/methods/table.h"
#include "services/plot/seaborn/_3d/points.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/boxplot/build.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/facet/basic.h"
#include "services/plot/statistical/funnel/build.h"
#include "services/plot/statistical/heatmap/build.h"
#include "services/plot/statistical/histogram/build.h"
#include "services/plot/statistical/icicle/build.h"
#include "services/plot/statistical/line/build.h"
#include "services/plot/statistical/multiline/build.h"
#include "services/plot/statistical/pie/build.h"
#include "services/plot/statistical/sankey/build.h"
#include "services/plot/statistical/scatter/build.h"
#include "services/plot/statistical/scatterternary/build.h"
#include "services/plot/statistical/sunburst/build.h"
#include "services/plot/statistical/treemap/build.h"
#include "services/plot/statistical/violin/build.h"
#include "services/plot/utils/grid_pages.h"
#include "services/plot/utils/plot_chart.h"

namespace tarn::oracle::path {

namespace {

using Old = std::string (*)(std::string_view);

// Each builder of the library and its frozen form.
struct Pair {
    // Used only as a key: it is compared by address to find the pair and never called from here.
    records::ChartBuilder now;
    Old before;
};

// clang-format off
const Pair PAIRS[] = {
    {&::tarn::bar::build, &bar::build}, {&::tarn::bar::build_bar_chart, &bar::build_bar_chart},
    {&::tarn::bar::build_hbar, &bar::build_hbar}, {&::tarn::line::build, &line::build},
    {&::tarn::line::build_line_chart, &line::build_line_chart},
    {&::tarn::multiline::build_multiline_chart, &multiline::build_multiline_chart},
    {&::tarn::boxplot::build, &boxplot::build}, {&::tarn::violin::build, &violin::build},
    {&::tarn::histogram::build, &histogram::build}, {&::tarn::pie::build, &pie::build},
    {&::tarn::pie::build_pie_chart, &pie::build_pie_chart}, {&::tarn::pie::build_donut_chart, &pie::build_donut_chart},
    {&::tarn::funnel::build, &funnel::build}, {&::tarn::scatter::build, &scatter::build},
    {&::tarn::scatterternary::build, &scatterternary::build}, {&::tarn::heatmap::build, &heatmap::build},
    {&::tarn::facet::basic::build, &facet::basic::build}, {&::tarn::sankey::build, &sankey::build},
    {&::tarn::icicle::build, &icicle::build}, {&::tarn::treemap::build, &treemap::build},
    {&::tarn::sunburst::build, &sunburst::build}, {&::tarn::_3d::build_scatter3d_chart, &_3d::build_scatter3d_chart},
    {&::tarn::_3d::build_line3d_chart, &_3d::build_line3d_chart},
    {&::tarn::firehose::build_firehose_chart, &firehose::build_firehose_chart},
    {&::tarn::utils::build_grid, &utils::build_grid}, {&::tarn::utils::build_slideshow, &utils::build_slideshow},
    {&::tarn::utils::plot_chart, &utils::plot_chart},
};
// clang-format on

// Builders written after the path changed have no frozen form: the frozen
// path calls them as they are (request read from the text, page handed back as
// text), so what is compared for them is the path around the builder. Each
// gets one slot of a fixed table of text-taking entry points.
constexpr std::size_t LATER_SLOTS = 256;
// Filled from the front and never cleared, so the first null marks the end of the used slots and a
// builder keeps its slot until the process ends. The slots are atomic because through_later()
// reads them without the mutex that later() holds.
std::array<std::atomic<records::ChartBuilder>, LATER_SLOTS> later_builders{};

// A plain function pointer cannot carry the builder it should run, so the slot number is fixed at
// compile time: through_later<3> calls whatever slot 3 holds. The slot must be filled before its
// entry is called, which later() ensures by storing first and returning the entry afterwards.
template <std::size_t I>
std::string through_later(std::string_view request) {
    // The library's own reader is used here, not the previous one, so a difference between the two
    // readers does not show inside these builders.
    chart_input::Request read = chart_input::Request::read(request);
    return later_builders[I].load()(read).finish();
}

// Entry i is the instantiation that reads slot i. later() relies on this match when it returns
// LATER_ENTRIES[i] for a builder it found or stored at i.
template <std::size_t... I>
constexpr std::array<Old, LATER_SLOTS> later_entries(std::index_sequence<I...>) {
    return {&through_later<I>...};
}
constexpr std::array<Old, LATER_SLOTS> LATER_ENTRIES = later_entries(std::make_index_sequence<LATER_SLOTS>{});

// Gives the same builder the same entry on every call. With A in slot 0 and B in slot 1, asking
// for B stops at 1, while a new C passes both and is stored in slot 2. The lock keeps two threads
// from claiming the same empty slot.
Old later(records::ChartBuilder now) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < LATER_SLOTS; ++i) {
        if (later_builders[i].load() == now) return LATER_ENTRIES[i];
        if (later_builders[i].load() == nullptr) {
            later_builders[i].store(now);
            return LATER_ENTRIES[i];
        }
    }
    // Reached when all 256 slots hold other builders. No entry is left for this one, and lending
    // it another slot's entry would draw the wrong chart, so the run stops.
    std::fputs("oracle: more builders than the frozen path has slots for\n", stderr);
    std::abort();
}

Old frozen(records::ChartBuilder now) {
    // Must come before later(), where a null would equal the first empty slot and come back as an
    // entry that calls a null pointer.
    if (now == nullptr) return nullptr;
    for (const Pair& p : PAIRS)
        if (p.now == now) return p.before;
    return later(now);
}

}  // namespace

// Searches PAIRS itself instead of asking frozen(), which returns an entry for later builders too
// and would use up a slot for them.
bool has_frozen_form(std::string_view name) {
    const records::FnEntry* entry = fn_registry::find(name);
    if (entry == nullptr || entry->build == nullptr) return false;
    for (const Pair& p : PAIRS)
        if (p.now == entry->build) return true;
    return false;
}

namespace {

// ---- the chart-method keys, as they were ------------------------------------------

std::optional<std::string> argument_text(std::string_view key, const json::Value& value) {
    // True runs the method with no arguments; false gives nothing, and the caller then skips the
    // key.
    if (value.is_bool()) {
        if (!value.as_bool()) return std::nullopt;
        return std::string("{}");
    }
    std::string out;
    if (value.is_object()) {
        json::write_sorted(out, value);
        return out;
    }
    // A bare value becomes the method's first documented parameter. If that is "size", the value 5
    // turns into {"size":5}; without a doc or parameters the key itself is the name.
    std::string_view param = key;
    const records::FnDoc* doc = doc_registry::find(key);
    if (doc == nullptr) doc = methods::doc_of_name(key);
    if (doc != nullptr && !doc->params.empty()) param = doc->params.front().name;
    out += '{';
    json::write_string(out, param);
    out += ':';
    json::write_sorted(out, value);
    out += '}';
    return out;
}

// The text must fill the end of an element right after a tag's ">", in its escaped form. "Sales"
// is found in ">Sales</text>" but not in ">Q1 Sales</text>".
bool shows_text(std::string_view page, std::string_view text) {
    std::string needle = ">";
    kit::escape_xml(needle, text);
    needle += "</text>";
    return page.find(needle) != std::string_view::npos;
}

// The method row of a request entry, through its Python name.
const methods::Method* row_of(const records::MethodEntry& entry) {
    // A row with the right name but without by_request is passed over and the search goes on. A
    // null result makes the caller leave the key out.
    for (const methods::PyName& n : methods::py_names()) {
        const methods::Method& m = methods::table()[n.row];
        if (m.by_request && entry.name == n.name) return &m;
    }
    return nullptr;
}

// Each method works on the page left by the one before, so order changes the result. Keys run
// sorted, not as written: {"b":true,"a":true} runs a, then b.
std::string apply_method_keys(std::string page, std::string_view request) {
    if (method_registry::empty()) return page;
    std::optional<json::Value> parsed = json::parse(request);
    if (!parsed || !parsed->is_object()) return page;
    std::map<std::string_view, const json::Value*> keys;  // byte order, last value wins
    // The map holds views and pointers into `parsed`, which must stay alive and unchanged until
    // the loop ends.
    for (const json::Member& m : parsed->as_object()) keys.insert_or_assign(m.first, &m.second);
    for (const auto& [key, value] : keys) {
        // (A chart method's argument object under a key that is also a field
        // runs the method: the dispatcher's rule, kept here too.)
        if (method_keys::acts_through_builder(key) && !value->is_object()) continue;
        // Keeps a title the page already shows from being added again. The check sees the page as
        // changed by the keys sorted before "title".
        if (key == "title" && value->is_string() && shows_text(page, value->as_string())) continue;
        const records::MethodEntry* method = method_registry::find(key);
        if (method == nullptr || method->fn == nullptr) continue;
        std::optional<std::string> args = argument_text(key, *value);
        if (!args) continue;
        const methods::Method* row = row_of(*method);
        if (row == nullptr) continue;
        page = methods::run_request(*row, std::string(page), *args);
    }
    return page;
}

}  // namespace

std::optional<std::string> call(std::string_view name, std::string_view request) {
    const records::FnEntry* entry = fn_registry::find(name);
    if (entry == nullptr || !entry->has_body()) return std::nullopt;
    // Rows of other kinds answer directly; method keys are applied to chart pages only.
    if (entry->kind != records::FnKind::Chart) return entry->fn(request);
    return apply_method_keys(frozen(entry->build)(request), request);
}

namespace chart_registry {

// The lookup stays the library's and only the result is swapped for its frozen form; a null result
// stays null.
ChartBuilder dispatch(std::string_view word) { return frozen(::tarn::chart_registry::dispatch(word)); }

ChartBuilder function_body(std::string_view name) { return frozen(::tarn::chart_registry::function_body(name)); }

}  // namespace chart_registry

namespace chart_input {

// A refused text still yields a request, so the builder can draw its default page. A fresh one is
// returned instead of `req`, which drops any fields read before the fault.
ChartRequest parse_all(std::string_view text) {
    ChartRequest req;
    json::Error error;
    if (::tarn::oracle::read_request(text, req, error)) return req;
    const std::string line = "tarnwick: failed to parse chart input JSON (" + error.text() + "), using defaults\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return ChartRequest{};
}

}  // namespace chart_input

}  // namespace tarn::oracle::path
