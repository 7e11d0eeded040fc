// Writers of the SVG filter primitives the chart themes are made of. Every
// attribute is single-quoted and nothing is separated by white space, so a
// whole filter is one run of text that can stand in any page.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarn::theme {

using sv = std::string_view;

// A specular light: surfaceScale, specularConstant, specularExponent,
// lighting-color, then the distant light's azimuth and elevation.
struct Light {
    sv surface, constant, exponent, color, azimuth, elevation;
};

// feTurbulence inputs: baseFrequency, numOctaves, seed.
struct Noise {
    sv frequency, octaves, seed;
};

// feFlood colour and opacity.
struct Flood {
    sv color, opacity;
};

// The start tag: id first, then color-interpolation-filters='sRGB' when
// asked, then the region (x and y at `offset`, width and height at `size`).
void fe_open(std::string& o, sv id, bool srgb, sv offset, sv size);
void fe_close(std::string& o);

void fe_color_matrix(std::string& o, sv in, sv type, sv values, sv result);
void fe_composite(std::string& o, sv in, sv in2, sv op, sv result);
void fe_blur(std::string& o, sv in, sv deviation, sv result);
void fe_specular(std::string& o, sv in, const Light& light, sv result);
void fe_turbulence(std::string& o, sv type, const Noise& noise, sv result);
// An empty result writes no result attribute.
void fe_blend(std::string& o, sv in, sv in2, sv mode, sv result);
void fe_offset(std::string& o, sv in, sv dx, sv dy, sv result);
void fe_flood(std::string& o, const Flood& flood, sv result);
void fe_displace(std::string& o, sv in, sv map, sv scale, sv result);
void fe_erode(std::string& o, sv in, sv radius, sv result);
// feComponentTransfer scaling only the alpha channel (feFuncA linear).
void fe_alpha_slope(std::string& o, sv in, sv slope, sv result);
void fe_merge(std::string& o, std::initializer_list<sv> nodes);

}  // namespace tarn::theme
