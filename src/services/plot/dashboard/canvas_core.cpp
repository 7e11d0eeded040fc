/*
 * Keeps element names, chart references and pins in step as elements join a canvas. `append` ties
 * a name to an index in `elements`, and `named` reads it back. `place_internal` uses both: it
 * rewrites the chart a name finds, or adds a chart with its `placed` record. A chart reference is
 * an index into `placed` and also begins that chart's pin keys.
 */
#include "services/plot/dashboard/canvas_core.h"

#include "kit/numfmt.h"

namespace tarn::dashboard {

namespace {

// The `name` field of the kinds that have one.
const std::string* name_of(const El& el) {
    // The pointer leads into `el` itself, so it must be used before `el` is moved from.
    return std::visit(
        [](const auto& e) -> const std::string* {
            if constexpr (requires { e.name; }) return &e.name;
            else return nullptr;
        },
        el.v);
}

}  // namespace

Canvas Canvas::make(std::uint32_t width, std::uint32_t height, std::string background) {
    Canvas c;
    c.width = width;
    c.height = height;
    c.background = std::move(background);
    return c;
}

El* Canvas::named(std::string_view name) {
    auto it = names.find(std::string(name));
    // An index past the end of `elements` counts as an unknown name.
    if (it == names.end() || it->second >= elements.size()) return nullptr;
    return &elements[it->second];
}

const El* Canvas::named(std::string_view name) const { return const_cast<Canvas*>(this)->named(name); }

std::uint64_t Canvas::append(El el) {
    const std::uint64_t index = elements.size();
    // Done before the move below takes the name away. A duplicate name passes to the new element;
    // the earlier one stays in `elements`.
    if (const std::string* name = name_of(el); name != nullptr && !name->empty()) names[*name] = index;
    elements.push_back(std::move(el));
    return index;
}

std::uint64_t Canvas::place_internal(std::string_view page, std::string_view clip, std::string_view group, double x,
                                     double y, double w, double h, double rotation, double opacity,
                                     std::string_view name) {
    const anchors::ChartFrame frame = anchors::chart_frame(page, w, h);
    if (!name.empty()) {
        if (El* el = named(name); el != nullptr) {
            if (El::Chart* chart = el->as<El::Chart>()) {
                const std::uint64_t ref = chart->ref_id;
                // Pins are plain canvas points and would not follow the chart to its new frame.
                clear_pins_for(ref);
                if (ref < placed.size()) {
                    PlacedInfo& p = placed[ref];
                    p.frame = frame;
                    p.x = x, p.y = y, p.w = w, p.h = h, p.rotation = rotation;
                }
                chart->html.assign(page);
                chart->x = x, chart->y = y, chart->w = w, chart->h = h;
                chart->rotation = rotation;
                chart->opacity = opacity;
                chart->native_w = frame.width;
                chart->native_h = frame.height;
                chart->clip.assign(clip);
                chart->group.assign(group);
                return ref;
            }
        }
    }
    const std::uint64_t ref = placed.size();
    // `elements.size()` is the index `append` gives the chart below, so nothing may be added in
    // between. A name held by another kind of element also ends here and passes to the new chart.
    placed.push_back({frame, x, y, w, h, rotation, elements.size()});
    El::Chart chart;
    chart.html.assign(page);
    chart.x = x, chart.y = y, chart.w = w, chart.h = h;
    chart.native_w = frame.width;
    chart.native_h = frame.height;
    chart.rotation = rotation;
    chart.opacity = opacity;
    chart.clip.assign(clip);
    chart.group.assign(group);
    chart.name.assign(name);
    chart.ref_id = ref;
    append(std::move(chart));
    return ref;
}

void Canvas::clear_pins_for(std::uint64_t ref) {
    // The closing `::` keeps chart 1 from matching the pins of chart 12.
    const std::string prefix = pin_key(ref, "");
    std::erase_if(pins, [&](const auto& pin) { return pin.first.starts_with(prefix); });
}

Layer layer_of(std::string_view text) { return text == "bg" ? Layer::Bg : Layer::Fg; }

std::string pin_key(std::uint64_t ref, std::string_view name) {
    std::string key;
    kit::put_uint(key, ref);
    key += "::";
    key += name;
    return key;
}

}  // namespace tarn::dashboard
