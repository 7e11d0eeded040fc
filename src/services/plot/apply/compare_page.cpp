/*
 * Builds one page that shows several charts side by side, ranked by a score read from the text of
 * their pages. An optional reference value is settled first, since it decides whether a rescaling
 * script goes into each page before it is framed. Scores and titles come from the pages as passed
 * in, so rescaling cannot alter the ranking. Only after sorting are the best score, the separators
 * and the gaps known, which is why the cards are written last.
 */
#include "services/plot/apply/compare_page.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "kit/numfmt.h"
#include "kit/numread.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/chart_iframe.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/compare_rescale_js.inc"

// Appends every value of `prefix` attributes ("data-v=\"") that reads as a
// decimal number; unterminated or unreadable values are skipped.
void collect_values(std::string_view page, std::string_view prefix, std::vector<double>& out) {
    // This is a plain text search, so an attribute counts wherever its text stands in the page,
    // not only on marks.
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = page.find(prefix, from);
        if (at == std::string_view::npos) return;
        const std::size_t start = at + prefix.size();
        const std::size_t end = page.find('"', start);
        if (end == std::string_view::npos) return;  // no later value can close either
        if (std::optional<double> v = kit::read_decimal(page.substr(start, end - start))) out.push_back(*v);
        from = end + 1;
    }
}

struct Medal {
    std::string_view colour;
    std::string_view label;
};
// Each reads on the dark band of its card.
constexpr Medal MEDALS[] = {{"#fbbf24", "#1"}, {"#94a3b8", "#2"}, {"#dd8a3c", "#3"}, {"#a1a1aa", "#?"}};

// Has to follow the same cases as cmp_score, or a badge would name another metric than the one
// computed. An unknown name such as "median" is labelled "sum" because cmp_score sums it.
std::string_view metric_label(std::optional<std::string_view> metric) {
    if (!metric) return "sum";
    if (*metric == "avg" || *metric == "mean") return "avg";
    if (*metric == "max") return "max";
    if (*metric == "min") return "min";
    if (*metric == "count") return "n";
    return "sum";
}

// The text of the first "tw-ttl" element, trimmed; "Chart" without one.
std::string_view page_title(std::string_view page) {
    // The result is a view into `page`, which must outlive it. The text stops at the next `<`, so
    // a title with a nested tag is cut there, and entities stay as written.
    const std::size_t cls = page.find("tw-ttl");
    if (cls == std::string_view::npos) return "Chart";
    const std::size_t gt = page.find('>', cls);
    if (gt == std::string_view::npos) return "Chart";
    const std::size_t lt = page.find('<', gt + 1);
    if (lt == std::string_view::npos) return "Chart";
    std::string_view t = page.substr(gt + 1, lt - gt - 1);
    constexpr std::string_view SPACE = " \t\n\r\f\v";
    const std::size_t first = t.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return "Chart";
    t = t.substr(first, t.find_last_not_of(SPACE) - first + 1);
    return t;
}

// The reference value that the rescaling maps to the full plot height.
std::optional<double> reference(std::span<const std::string> pages, const CompareOptions& o) {
    std::optional<double> ref;
    if (o.scale_to) {
        // An explicit chart takes precedence over the common scale. An index past the last page
        // leaves `ref` unset, so nothing is rescaled.
        if (*o.scale_to < pages.size()) ref = cmp_score(pages[*o.scale_to], "max");
    } else if (o.scale) {
        for (const std::string& p : pages) {
            const double m = cmp_score(p, "max");
            if (!ref || std::isnan(*ref) || m > *ref) ref = m;
        }
    }
    // A NaN, zero or negative reference fails this test, and the charts are then framed without
    // the script.
    if (ref && *ref > 0) return ref;
    return std::nullopt;
}

// The script text is followed directly by an argument list, so it must be an expression callable
// with one number. Infinity is written out by hand in JavaScript's spelling.
std::string rescale_fragment(double ref) {
    std::string out = "<script>";
    out += COMPARE_RESCALE_JS;
    out += '(';
    if (std::isinf(ref)) out += "Infinity";
    else kit::put_shortest(out, ref);
    out += ");</script>";
    return out;
}

// `title` points into the caller's page, not into `frame`, so it stays valid when records are
// moved by the sort.
struct Record {
    std::string_view title;
    double score;
    std::string frame;
};

// Numbers first, highest first; NaN scores after every number.
bool ranks_before(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a > b); }

// The gap to the card before is measured against the best score: with best 100, a drop from 90 to
// 30 is 0.6 and gives `>>>`, 100 to 70 gives `>>`, 100 to 85 gives `>`. A best score near zero or
// NaN would make the ratio meaningless, so it gets the plain mark; a NaN score fails both
// comparisons and gets it too.
std::string_view arrow_mark(double prev, double score, double best) {
    if (!(std::fabs(best) > 1e-9)) return ">";
    const double g = std::fabs((prev - score) / best);
    if (g > 0.5) return ">>>";
    if (g > 0.2) return ">>";
    return ">";
}

// Ends inside the open style attribute; build_compare_page must add the column list next and then
// close the attribute and tag.
constexpr std::string_view PAGE_HEAD =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>*{box-sizing:border-box;margin:0;padding:0}"
    "body{background:transparent;font-family:system-ui,sans-serif;padding:4px 0}</style></head><body>"
    "<div style=\"display:grid;grid-template-columns:";
constexpr std::string_view SEPARATOR_OPEN =
    "<div style='display:flex;justify-content:center;align-items:flex-start;padding-top:36px;color:var(--tw-ink-soft,#475569);"
    "font:700 11px/1 system-ui'>";

void put_card(std::string& out, const Record& r, std::size_t rank, double best, std::string_view label) {
    // `rank` starts at 1, as 0 would index before the table. Every rank from 4 on shares the last
    // entry: rank 7 becomes 4, index 3.
    const Medal& medal = MEDALS[std::min<std::size_t>(rank, std::size(MEDALS)) - 1];
    out += "<div style='display:flex;flex-direction:column;gap:7px;min-width:0'>";
    out +=
        "<div style='display:flex;align-items:center;gap:6px;background:rgba(15,23,42,.9);padding:6px 14px;"
        "border-radius:18px;border:2px solid ";
    out += medal.colour;
    out +=
        ";font:600 11px/1.2 system-ui,sans-serif;max-width:100%;box-shadow:0 2px 10px rgba(0,0,0,.4);"
        "flex-wrap:wrap'><span style='color:";
    out += medal.colour;
    out += ";flex-shrink:0'>";
    out += medal.label;
    out += "</span><span style='color:#f1f5f9'>";
    out += r.title;
    out += "</span><span style='color:#94a3b8;font-weight:400;flex-shrink:0'>";
    out += label;
    out += ' ';
    kit::put_fixed2(out, r.score);
    // The leader has no gap to show. With best 120, a score of 95.5 is followed by its gap of
    // 24.5.
    if (rank > 1) {
        out += " - ";
        kit::put_fixed2(out, best - r.score);
    }
    out += "</span></div>";
    out += r.frame;
    out += "</div>";
}

}  // namespace

double cmp_score(std::string_view page, std::string_view metric) {
    std::vector<double> values;
    collect_values(page, "data-v=\"", values);
    collect_values(page, "data-y=\"", values);
    // Also keeps the average from dividing by zero.
    if (values.empty()) return 0;
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    if (metric == "avg" || metric == "mean") return sum / static_cast<double>(values.size());
    if (metric == "max" || metric == "min") {
        const bool max = metric == "max";
        double best = max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        // NaN values are skipped here but still count in the sum, the average and the count, so
        // one NaN turns a sum into NaN.
        for (double v : values)
            if (!std::isnan(v) && (max ? v > best : v < best)) best = v;
        return best;
    }
    if (metric == "count") return static_cast<double>(values.size());
    return sum;
}

std::string build_compare_page(std::span<const std::string> pages, const CompareOptions& options) {
    const std::optional<double> ref = reference(pages, options);
    const std::string_view label = metric_label(options.metric);
    const std::string_view metric = options.metric.value_or("sum");
    const std::string script = ref ? rescale_fragment(*ref) : std::string();

    std::vector<Record> records;
    records.reserve(pages.size());
    std::size_t frames_size = 0;
    for (const std::string& page : pages) {
        Record r{page_title(page), cmp_score(page, metric), {}};
        // put_with_kit gets a copy, so the caller's pages stay as they are.
        r.frame = ref ? pages::chart_iframe(put_with_kit(page, kit_of_imports(COMPARE_RESCALE_JS_KIT), script)) : pages::chart_iframe(page);
        frames_size += r.frame.size();
        records.push_back(std::move(r));
    }
    // The stable sort keeps equal scores, and NaN scores among themselves, in the order the pages
    // were passed.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return ranks_before(a.score, b.score); });
    const double best = records.empty() ? 0.0 : records.front().score;

    std::string out;
    out.reserve(frames_size + records.size() * 900 + 512);
    out += PAGE_HEAD;
    // The columns must match the cells written below: three cards with arrows need `1fr 36px 1fr
    // 36px 1fr`, one narrow column for each separator.
    if (options.arrows) {
        out += "1fr";
        for (std::size_t i = 1; i < records.size(); ++i) out += " 36px 1fr";
    } else {
        out += "repeat(";
        kit::put_uint(out, records.size());
        out += ", minmax(0, 1fr))";
    }
    out += ";gap:12px;align-items:start\">";
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0 && options.arrows) {
            out += SEPARATOR_OPEN;
            out += arrow_mark(records[i - 1].score, records[i].score, best);
            out += "</div>";
        }
        put_card(out, records[i], i + 1, best, label);
    }
    out += "</div></body></html>";
    return out;
}

}  // namespace tarn::apply
