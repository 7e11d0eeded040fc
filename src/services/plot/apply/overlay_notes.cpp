#include "services/plot/apply/overlay_notes.h"

#include <utility>

#include "kit/numfmt.h"
#include "services/plot/apply/overlay_fragment.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/methods/format.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/annotate_extreme_js.inc"
#include "services/plot/apply/scripts/annotate_gap_js.inc"
#include "services/plot/apply/scripts/callout_js.inc"
#include "services/plot/apply/scripts/event_markers_js.inc"

}  // namespace

std::string apply_annotate_extreme(std::string page, Extreme mode, std::string_view color,
                                   std::optional<std::string_view> label) {
    std::string cfg = mode == Extreme::Max ? "{\"mode\":\"max\",\"c\":" : "{\"mode\":\"min\",\"c\":";
    methods::put_script_str(cfg, color);
    cfg += ",\"lbl\":";
    if (label) methods::put_script_str(cfg, *label);
    else cfg += "null";
    cfg += '}';
    return insert_overlay(std::move(page), {}, "annotate_extreme", cfg, ANNOTATE_EXTREME_JS);
}

std::string apply_callout(std::string page, std::uint64_t index, std::string_view text, std::string_view color) {
    std::string cfg = "{\"i\":";
    kit::put_uint(cfg, index);
    cfg += ",\"t\":";
    methods::put_script_str(cfg, text);
    cfg += ",\"c\":";
    methods::put_script_str(cfg, color);
    cfg += '}';
    return insert_overlay(std::move(page), {}, "callout", cfg, CALLOUT_JS);
}

std::string apply_annotate_gap(std::string page, std::uint64_t idx1, std::uint64_t idx2, std::string_view color) {
    std::string cfg = "{\"i1\":";
    kit::put_uint(cfg, idx1);
    cfg += ",\"i2\":";
    kit::put_uint(cfg, idx2);
    cfg += ",\"c\":";
    methods::put_script_str(cfg, color);
    cfg += '}';
    return insert_overlay(std::move(page), {}, "annotate_gap", cfg, ANNOTATE_GAP_JS);
}

std::string apply_event_markers(std::string page, std::span<const std::uint64_t> indices,
                                std::span<const std::string> labels, std::string_view color) {
    std::string fragment = "<script>";
    fragment += EVENT_MARKERS_JS;
    fragment += "([";
    for (std::size_t k = 0; k < indices.size(); ++k) {
        if (k) fragment += ',';
        kit::put_uint(fragment, indices[k]);
    }
    fragment += "],[";
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (k) fragment += ',';
        methods::put_script_str(fragment, labels[k]);
    }
    fragment += "],";
    methods::put_script_str(fragment, color);
    fragment += ");</script></body>";
    return hover::inject_before_body(std::move(page), fragment);
}

}  // namespace tarn::apply
