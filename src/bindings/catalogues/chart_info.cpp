/*
 * Summarizes a page by plain text search, without parsing the markup, and writes the result as
 * JSON.
 */
#include "bindings/catalogues/chart_info.h"

#include <cstdint>

#include "bindings/catalogues/sorted_object.h"

namespace tarn::chart_info {

namespace {

// Non-overlapping occurrences, scanning from the start.
std::size_t count(std::string_view text, std::string_view needle) {
    // The search resumes just past each match: in "<path><path d" it finds 0, resumes at 5, finds
    // 6, resumes at 11 and returns 2. `needle` must not be empty, or the position would never
    // advance.
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

json::Value number(std::size_t n) { return json::Value(static_cast<std::uint64_t>(n)); }

}  // namespace

ChartSummary summarize(std::string_view page) {
    ChartSummary s;
    s.size = page.size();
    // A needle is only the start of a tag, so a longer tag name with the same beginning counts
    // too.
    s.paths = count(page, "<path");
    s.rects = count(page, "<rect");
    s.circles = count(page, "<circle");
    s.has_svg = page.find("<svg") != std::string_view::npos;
    return s;
}

std::string summary_json(std::string_view page) {
    const ChartSummary s = summarize(page);
    catalogues::SortedObject out;
    out["circles"] = number(s.circles);
    out["has_svg"] = json::Value(s.has_svg);
    out["paths"] = number(s.paths);
    out["rects"] = number(s.rects);
    out["size"] = number(s.size);
    return catalogues::to_json(catalogues::to_value(std::move(out)));
}

}  // namespace tarn::chart_info
