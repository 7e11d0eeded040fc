// The dashboard canvas: a surface of fixed pixel size holding placed chart
// pages, pictures, texts and shapes (`elements`, in drawing order), named
// anchor points on the charts (`pins`), element names, move groups, page
// styles and scripts, named layout rectangles (`slots`) and tooltip cards
// (`tips`). Every field but `placed` is saved with the canvas; `placed` holds
// one placement record per chart, rebuilt from the chart elements on loading.
//
// The operations on a canvas are free functions over this record, one header
// per group: shapes, pins, links and layout edits, placement, frieze, page
// build, state files and the named store. None of them raises for a missing
// element, name or chart: they answer what they did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/dashboard/anchors.h"
#include "services/plot/dashboard/element.h"

namespace tarn::dashboard {

// (x, y, w, h) in canvas pixels.
using Box = std::array<double, 4>;

// Where a placed chart stands: what its page declares (natural size, plot
// rectangle), its frame on the canvas and the index of its `Chart` element.
struct PlacedInfo {
    anchors::ChartFrame frame;
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0, rotation = 0.0;
    std::uint64_t element = 0;
};

struct Canvas {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string background;
    std::vector<El> elements;
    // Pin key "{chart_ref}::{pin name}" to its point in canvas pixels.
    std::unordered_map<std::string, Pt> pins;
    // Element name to the index of the element last added under it.
    std::unordered_map<std::string, std::uint64_t> names;
    // Move group name to its member element names, in order.
    std::unordered_map<std::string, std::vector<std::string>> groups;
    std::vector<std::pair<std::string, std::string>> custom_css;  // (element name, CSS)
    std::vector<std::string> custom_js;
    std::unordered_map<std::string, Box> slots;
    std::vector<hover::HoverSlot> tips;
    std::vector<PlacedInfo> placed;  // not saved

    // `Canvas::new`: an empty canvas.
    static Canvas make(std::uint32_t width, std::uint32_t height, std::string background);

    // The element a name finds, when the name is known and its index lies
    // within `elements`.
    El* named(std::string_view name);
    const El* named(std::string_view name) const;

    // Appends `el`, recording its name (when it has a non-empty one) to the
    // new index; answers the index.
    std::uint64_t append(El el);

    // Places a chart page as a new `Chart` element, or, when `name` already
    // names a `Chart` element, puts the page into that chart in place (same
    // reference, its pins dropped). Answers the chart reference.
    std::uint64_t place_internal(std::string_view page, std::string_view clip, std::string_view group, double x,
                                 double y, double w, double h, double rotation, double opacity, std::string_view name);

    // Deletes every pin of chart `ref` (keys beginning "{ref}::").
    void clear_pins_for(std::uint64_t ref);
};

// "bg" (exactly) is the back layer; every other text the front one.
Layer layer_of(std::string_view text);

// The pin key of chart `ref` and pin `name`.
std::string pin_key(std::uint64_t ref, std::string_view name);

// The faults a canvas operation raises: `Value` for unreadable input and
// values that cannot be written, `Io` for files, `Key` for unknown slots and
// saved names.
// `message` holds the whole text, NUL characters of a path or name included.
struct CanvasError : std::runtime_error {
    enum class Kind { Value, Io, Key };
    Kind kind;
    std::string message;
    CanvasError(Kind k, const std::string& text) : std::runtime_error(text), kind(k), message(text) {}
};

}  // namespace tarn::dashboard
