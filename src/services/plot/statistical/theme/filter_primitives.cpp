/*
 * Each writer appends markup to the caller's string, which is the only state they share. A filter
 * is built by calling fe_open, then the primitives, then fe_close; nothing checks that order.
 * Primitives are chained by name: the result given to one is passed as an input to a later one.
 */
#include "services/plot/statistical/theme/filter_primitives.h"

namespace tarn::theme {
namespace {

// The value is copied without escaping, so it must not hold a single quote, "<" or a bare "&".
void attr(std::string& o, sv name, sv value) {
    o += ' ';
    o += name;
    o += "='";
    o += value;
    o += '\'';
}

// Closes the element too, so it must come last and suits only primitives without children.
void result_end(std::string& o, sv result) {
    if (!result.empty()) attr(o, "result", result);
    o += "/>";
}

}  // namespace

// One offset and one size serve both axes: "-30%" with "160%" leaves a 30% margin on every side,
// room for blurs and shadows that would otherwise be cut off. Without sRGB, filters compute
// colours in linearRGB by default.
void fe_open(std::string& o, sv id, bool srgb, sv offset, sv size) {
    o += "<filter";
    attr(o, "id", id);
    if (srgb) attr(o, "color-interpolation-filters", "sRGB");
    attr(o, "x", offset);
    attr(o, "y", offset);
    attr(o, "width", size);
    attr(o, "height", size);
    o += '>';
}

void fe_close(std::string& o) { o += "</filter>"; }

void fe_color_matrix(std::string& o, sv in, sv type, sv values, sv result) {
    o += "<feColorMatrix";
    attr(o, "in", in);
    attr(o, "type", type);
    attr(o, "values", values);
    result_end(o, result);
}

void fe_composite(std::string& o, sv in, sv in2, sv op, sv result) {
    o += "<feComposite";
    attr(o, "in", in);
    attr(o, "in2", in2);
    attr(o, "operator", op);
    result_end(o, result);
}

void fe_blur(std::string& o, sv in, sv deviation, sv result) {
    o += "<feGaussianBlur";
    attr(o, "in", in);
    attr(o, "stdDeviation", deviation);
    result_end(o, result);
}

void fe_specular(std::string& o, sv in, const Light& light, sv result) {
    o += "<feSpecularLighting";
    attr(o, "in", in);
    attr(o, "surfaceScale", light.surface);
    attr(o, "specularConstant", light.constant);
    attr(o, "specularExponent", light.exponent);
    attr(o, "lighting-color", light.color);
    // Written directly, since the tag has to stay open for the light element inside it.
    attr(o, "result", result);
    o += "><feDistantLight";
    attr(o, "azimuth", light.azimuth);
    attr(o, "elevation", light.elevation);
    o += "/></feSpecularLighting>";
}

void fe_turbulence(std::string& o, sv type, const Noise& noise, sv result) {
    o += "<feTurbulence";
    attr(o, "type", type);
    attr(o, "baseFrequency", noise.frequency);
    attr(o, "numOctaves", noise.octaves);
    attr(o, "seed", noise.seed);
    result_end(o, result);
}

void fe_blend(std::string& o, sv in, sv in2, sv mode, sv result) {
    o += "<feBlend";
    attr(o, "in", in);
    attr(o, "in2", in2);
    attr(o, "mode", mode);
    result_end(o, result);
}

void fe_offset(std::string& o, sv in, sv dx, sv dy, sv result) {
    o += "<feOffset";
    attr(o, "in", in);
    attr(o, "dx", dx);
    attr(o, "dy", dy);
    result_end(o, result);
}

void fe_flood(std::string& o, const Flood& flood, sv result) {
    o += "<feFlood";
    attr(o, "flood-color", flood.color);
    attr(o, "flood-opacity", flood.opacity);
    result_end(o, result);
}

// Red shifts x and green shifts y, each by scale * (channel - 0.5): at scale 10, a channel of 1
// samples 5 units away and 0.5 leaves the pixel in place.
void fe_displace(std::string& o, sv in, sv map, sv scale, sv result) {
    o += "<feDisplacementMap";
    attr(o, "in", in);
    attr(o, "in2", map);
    attr(o, "scale", scale);
    attr(o, "xChannelSelector", "R");
    attr(o, "yChannelSelector", "G");
    result_end(o, result);
}

void fe_erode(std::string& o, sv in, sv radius, sv result) {
    o += "<feMorphology";
    attr(o, "in", in);
    attr(o, "operator", "erode");
    attr(o, "radius", radius);
    result_end(o, result);
}

void fe_alpha_slope(std::string& o, sv in, sv slope, sv result) {
    o += "<feComponentTransfer";
    attr(o, "in", in);
    attr(o, "result", result);
    o += "><feFuncA";
    attr(o, "type", "linear");
    attr(o, "slope", slope);
    o += "/></feComponentTransfer>";
}

// Nodes are painted in list order, so a shadow must come before the shape it lies under.
void fe_merge(std::string& o, std::initializer_list<sv> nodes) {
    o += "<feMerge>";
    for (sv node : nodes) {
        o += "<feMergeNode";
        attr(o, "in", node);
        o += "/>";
    }
    o += "</feMerge>";
}

}  // namespace tarn::theme
