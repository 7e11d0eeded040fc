// The dashboard element model: `El`, one of 18 kinds (a placed chart page, a
// picture, a text, thirteen drawn shapes and two gradient definitions), and
// its JSON form inside a saved canvas state.
//
// Each kind lists its fields once, in declared order, through `fields`; the
// writer, the reader, the copy and the non-finite check all walk that list:
//
//   El::Circle::fields(circle, [](std::string_view name, auto& value) { ... });
//
// Written form: {"Circle": {"cx": 1.0, ...}} in the pretty layout of the kit
// writer, every field always written. Read form: the same object with its
// fields in any order (unknown keys skipped) or an array of every field in
// declared order; every fault names its reason and its place, in the reader's
// "{reason} at line {line} column {column}".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/json.h"
#include "kit/json_pretty.h"

namespace tarn::dashboard {

// A point in canvas (or page) pixels.
struct Pt {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Pt&) const = default;
};
using Points = std::vector<Pt>;

// The back (below charts and pictures) or front drawing layer of a canvas page.
enum class Layer : std::uint8_t { Bg, Fg };

// The records of the 18 kinds, fields in declared order. They stand outside
// `El` (which names them `El::Chart`, `El::Rect`, ...) so that they are
// complete, default members included, where the variant is declared.
namespace kinds {

struct Chart {
    std::string html;
    double x = 0, y = 0, w = 0, h = 0, native_w = 0, native_h = 0, rotation = 0, opacity = 1;
    std::string clip, group, name;
    std::uint64_t ref_id = 0;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("html", s.html), f("x", s.x), f("y", s.y), f("w", s.w), f("h", s.h), f("native_w", s.native_w),
            f("native_h", s.native_h), f("rotation", s.rotation), f("opacity", s.opacity), f("clip", s.clip),
            f("group", s.group), f("name", s.name), f("ref_id", s.ref_id);
    }
};
struct Image {
    std::string src;
    double x = 0, y = 0, w = 0, h = 0, rotation = 0, opacity = 1;
    std::string clip, group, name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("src", s.src), f("x", s.x), f("y", s.y), f("w", s.w), f("h", s.h), f("rotation", s.rotation),
            f("opacity", s.opacity), f("clip", s.clip), f("group", s.group), f("name", s.name);
    }
};
struct Text {
    std::string content;
    double x = 0, y = 0, size = 0;
    std::string color;
    double opacity = 1, rotation = 0;
    std::string anchor, weight;
    double ls = 0;
    std::string font;
    Layer layer = Layer::Fg;
    std::string name, group;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("content", s.content), f("x", s.x), f("y", s.y), f("size", s.size), f("color", s.color),
            f("opacity", s.opacity), f("rotation", s.rotation), f("anchor", s.anchor), f("weight", s.weight),
            f("ls", s.ls), f("font", s.font), f("layer", s.layer), f("name", s.name), f("group", s.group);
    }
};
struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string color;
    double width = 0;
    std::string dash;
    double opacity = 1;
    std::string cap;
    Layer layer = Layer::Fg;
    std::string group, name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("x1", s.x1), f("y1", s.y1), f("x2", s.x2), f("y2", s.y2), f("color", s.color), f("width", s.width),
            f("dash", s.dash), f("opacity", s.opacity), f("cap", s.cap), f("layer", s.layer), f("group", s.group),
            f("name", s.name);
    }
};
struct Curve {
    Points pts;
    std::string color;
    double width = 0, opacity = 1, tension = 1;
    std::string fill;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("pts", s.pts), f("color", s.color), f("width", s.width), f("opacity", s.opacity),
            f("tension", s.tension), f("fill", s.fill), f("layer", s.layer), f("name", s.name);
    }
};
struct Connector {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string color;
    double width = 0, opacity = 1, bend = 0;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("x1", s.x1), f("y1", s.y1), f("x2", s.x2), f("y2", s.y2), f("color", s.color), f("width", s.width),
            f("opacity", s.opacity), f("bend", s.bend), f("layer", s.layer), f("name", s.name);
    }
};
struct Circle {
    double cx = 0, cy = 0, r = 0;
    std::string fill, stroke;
    double sw = 0, opacity = 1;
    Layer layer = Layer::Fg;
    std::string group;
    std::int64_t tip_idx = -1;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("cx", s.cx), f("cy", s.cy), f("r", s.r), f("fill", s.fill), f("stroke", s.stroke), f("sw", s.sw),
            f("opacity", s.opacity), f("layer", s.layer), f("group", s.group), f("tip_idx", s.tip_idx),
            f("name", s.name);
    }
};
struct Ring {
    double cx = 0, cy = 0, r_inner = 0, r_outer = 0;
    std::string fill, stroke;
    double sw = 0, opacity = 1;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("cx", s.cx), f("cy", s.cy), f("r_inner", s.r_inner), f("r_outer", s.r_outer), f("fill", s.fill),
            f("stroke", s.stroke), f("sw", s.sw), f("opacity", s.opacity), f("layer", s.layer),
            f("name", s.name);
    }
};
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    std::string fill, stroke;
    double sw = 0, rx = 0, opacity = 1, rotation = 0;
    Layer layer = Layer::Fg;
    std::string name, group;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("x", s.x), f("y", s.y), f("w", s.w), f("h", s.h), f("fill", s.fill), f("stroke", s.stroke),
            f("sw", s.sw), f("rx", s.rx), f("opacity", s.opacity), f("rotation", s.rotation),
            f("layer", s.layer), f("name", s.name), f("group", s.group);
    }
};
struct Polygon {
    Points pts;
    std::string fill, stroke;
    double sw = 0, opacity = 1;
    Layer layer = Layer::Fg;
    std::string group;
    std::int64_t tip_idx = -1;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("pts", s.pts), f("fill", s.fill), f("stroke", s.stroke), f("sw", s.sw), f("opacity", s.opacity),
            f("layer", s.layer), f("group", s.group), f("tip_idx", s.tip_idx), f("name", s.name);
    }
};
struct RawPath {
    std::string d, fill, stroke;
    double sw = 0, opacity = 1;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("d", s.d), f("fill", s.fill), f("stroke", s.stroke), f("sw", s.sw), f("opacity", s.opacity),
            f("layer", s.layer), f("name", s.name);
    }
};
struct Arrow {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string color;
    double width = 0, head_size = 0, opacity = 1;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("x1", s.x1), f("y1", s.y1), f("x2", s.x2), f("y2", s.y2), f("color", s.color), f("width", s.width),
            f("head_size", s.head_size), f("opacity", s.opacity), f("layer", s.layer), f("name", s.name);
    }
};
struct Annotate {
    std::string text;
    double ax = 0, ay = 0, tx = 0, ty = 0;
    std::string color;
    double size = 0;
    std::string line_dash;
    double lw = 0;
    std::string bg;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("text", s.text), f("ax", s.ax), f("ay", s.ay), f("tx", s.tx), f("ty", s.ty), f("color", s.color),
            f("size", s.size), f("line_dash", s.line_dash), f("lw", s.lw), f("bg", s.bg), f("layer", s.layer),
            f("name", s.name);
    }
};
struct GradDef {
    std::string id, from_color, to_color;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("id", s.id), f("from_color", s.from_color), f("to_color", s.to_color), f("x1", s.x1), f("y1", s.y1),
            f("x2", s.x2), f("y2", s.y2);
    }
};
struct Arc {
    double cx = 0, cy = 0, r = 0, start_deg = 0, end_deg = 0;
    std::string color;
    double width = 0, opacity = 1;
    std::string cap;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("cx", s.cx), f("cy", s.cy), f("r", s.r), f("start_deg", s.start_deg), f("end_deg", s.end_deg),
            f("color", s.color), f("width", s.width), f("opacity", s.opacity), f("cap", s.cap),
            f("layer", s.layer), f("name", s.name);
    }
};
struct Wedge {
    double cx = 0, cy = 0, r_inner = 0, r_outer = 0, start_deg = 0, end_deg = 0;
    std::string fill, stroke;
    double sw = 0, opacity = 1;
    Layer layer = Layer::Fg;
    std::string group, name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("cx", s.cx), f("cy", s.cy), f("r_inner", s.r_inner), f("r_outer", s.r_outer),
            f("start_deg", s.start_deg), f("end_deg", s.end_deg), f("fill", s.fill), f("stroke", s.stroke),
            f("sw", s.sw), f("opacity", s.opacity), f("layer", s.layer), f("group", s.group), f("name", s.name);
    }
};
struct Ribbon {
    double cx = 0, cy = 0, r = 0, a_start = 0, a_end = 0, b_start = 0, b_end = 0;
    std::string fill;
    double opacity = 1;
    Layer layer = Layer::Fg;
    std::string name;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("cx", s.cx), f("cy", s.cy), f("r", s.r), f("a_start", s.a_start), f("a_end", s.a_end),
            f("b_start", s.b_start), f("b_end", s.b_end), f("fill", s.fill), f("opacity", s.opacity),
            f("layer", s.layer), f("name", s.name);
    }
};
struct RadialGradDef {
    std::string id, from_color, to_color;
    double cx = 0.5, cy = 0.5, r = 0.5;
    template <class S, class F>
    static void fields(S& s, F&& f) {
        f("id", s.id), f("from_color", s.from_color), f("to_color", s.to_color), f("cx", s.cx), f("cy", s.cy),
            f("r", s.r);
    }
};

}  // namespace kinds

struct El {
    using Chart = kinds::Chart;
    using Image = kinds::Image;
    using Text = kinds::Text;
    using Line = kinds::Line;
    using Curve = kinds::Curve;
    using Connector = kinds::Connector;
    using Circle = kinds::Circle;
    using Ring = kinds::Ring;
    using Rect = kinds::Rect;
    using Polygon = kinds::Polygon;
    using RawPath = kinds::RawPath;
    using Arrow = kinds::Arrow;
    using Annotate = kinds::Annotate;
    using GradDef = kinds::GradDef;
    using Arc = kinds::Arc;
    using Wedge = kinds::Wedge;
    using Ribbon = kinds::Ribbon;
    using RadialGradDef = kinds::RadialGradDef;

    // The kinds in declared order: the order of the bad-kind message and of
    // `KIND_NAMES`.
    using Kinds = std::variant<Chart, Image, Text, Line, Curve, Connector, Circle, Ring, Rect, Polygon, RawPath, Arrow,
                               Annotate, GradDef, Arc, Wedge, Ribbon, RadialGradDef>;
    Kinds v;

    El() = default;
    template <class K>
    El(K kind) : v(std::move(kind)) {}

    std::size_t kind() const { return v.index(); }
    std::string_view kind_name() const;
    template <class K>
    K* as() {
        return std::get_if<K>(&v);
    }
    template <class K>
    const K* as() const {
        return std::get_if<K>(&v);
    }
    bool operator==(const El&) const;

    // A deep copy: every text and point list copied.
    El clone() const { return *this; }

    // Appends the element at the writer's current nesting depth.
    static void serialize(const El& el, kit::json::PrettyWriter& w);
    // Reads one element, the reader standing on its first token (white space
    // allowed) with `depth` containers open around it. False with the
    // reader's error set on a fault.
    static bool deserialize(kit::json::Reader& r, int depth, El& out);
    // Reads a JSON array of elements; the first fault discards them all.
    static bool deserialize_list(kit::json::Reader& r, int depth, std::vector<El>& out);
};

inline constexpr std::size_t KIND_COUNT = std::variant_size_v<El::Kinds>;
inline constexpr std::array<std::string_view, KIND_COUNT> KIND_NAMES = {
    "Chart",   "Image",   "Text",     "Line",    "Curve", "Connector", "Circle", "Ring",   "Rect",
    "Polygon", "RawPath", "Arrow", "Annotate", "GradDef", "Arc",   "Wedge",     "Ribbon", "RadialGradDef",
};

// Reads a `layer` value: "Bg" or "Fg", or {"Bg": null} / {"Fg": null}.
bool deserialize_layer(kit::json::Reader& r, int depth, Layer& out);

// A whole text holding one element list (nothing but white space after it).
// False with `error` set on a fault.
bool elements_from_text(std::string_view text, std::vector<El>& out, kit::json::Error& error);

// The element list of a canvas state as its own pretty document.
std::string elements_to_text(const std::vector<El>& elements);

}  // namespace tarn::dashboard
