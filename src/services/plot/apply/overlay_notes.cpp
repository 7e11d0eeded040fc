/*
 * Marks particular bars or points of a finished page with notes that the browser draws. Most
 * methods write a configuration and pass it with a cached script to overlay::add. Event markers
 * instead build a complete script element that calls a function with its data as arguments, and
 * insert it with overlay::put. Indices go to the page as given, with no check against the number
 * of marks.
 */
#include "services/plot/apply/overlay_notes.h"

#include <utility>

#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/apply/overlay_kit.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/overlay_annotate_extreme_js.inc"
#include "services/plot/apply/scripts/overlay_annotate_gap_js.inc"
#include "services/plot/apply/scripts/overlay_callout_js.inc"
#include "services/plot/apply/scripts/overlay_event_markers_js.inc"

using overlay::Config;

}  // namespace

std::string apply_annotate_extreme(std::string page, Extreme mode, std::string_view color,
                                   std::optional<std::string_view> label) {
    static const std::string SCRIPT = overlay::page_script("annotate_extreme", OVERLAY_ANNOTATE_EXTREME_JS);
    const std::string cfg =
        Config(true).text("mode", mode == Extreme::Max ? "max" : "min").text("c", color).opt_text("lbl", label).done();
    return overlay::add(std::move(page), "annotate_extreme", cfg, SCRIPT);
}

std::string apply_callout(std::string page, std::uint64_t index, std::string_view text, std::string_view color) {
    static const std::string SCRIPT = overlay::page_script("callout", OVERLAY_CALLOUT_JS);
    const std::string cfg = Config(true).count("i", index).text("t", text).text("c", color).done();
    return overlay::add(std::move(page), "callout", cfg, SCRIPT);
}

std::string apply_annotate_gap(std::string page, std::uint64_t idx1, std::uint64_t idx2, std::string_view color) {
    static const std::string SCRIPT = overlay::page_script("annotate_gap", OVERLAY_ANNOTATE_GAP_JS);
    // The two indices keep the caller's order and are not sorted, so the script sees which mark
    // was named first.
    const std::string cfg = Config(true).count("i1", idx1).count("i2", idx2).text("c", color).done();
    return overlay::add(std::move(page), "annotate_gap", cfg, SCRIPT);
}

// No page global: the indices, the labels and the colour are the arguments of
// the script's own function.
std::string apply_event_markers(std::string page, std::span<const std::uint64_t> indices,
                                std::span<const std::string> labels, std::string_view color) {
    // The parameter names follow the order in which the arguments are written below: indices,
    // labels, colour. Changing one order without the other would hand the script the wrong data.
    static const std::string SCRIPT = overlay::page_function("I,L,C", OVERLAY_EVENT_MARKERS_JS);
    std::string fragment = "<script>";
    fragment += SCRIPT;
    fragment += "([";
    // Indices 3 and 7 give [3,7]: the comma goes before each item but the first, and an empty span
    // leaves an empty list.
    for (std::size_t k = 0; k < indices.size(); ++k) {
        if (k) fragment += ',';
        kit::put_uint(fragment, indices[k]);
    }
    fragment += "],[";
    // Written in full whatever the number of indices, since the pairing by position happens in the
    // script.
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (k) fragment += ',';
        kit::put_script_str(fragment, labels[k]);
    }
    fragment += "],";
    kit::put_script_str(fragment, color);
    fragment += ");</script>";
    return overlay::put(std::move(page), fragment);
}

}  // namespace tarn::apply
