// The data format of the canvas pages. Coordinates are turned once, here, into
// signed 16-bit pixel offsets inside the plot box, laid out little-endian and
// written into the page as one base64 text; the page decodes that text into a
// typed array with a fixed decoder and draws straight from it, so no point is
// ever written as decimal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/canvas_points/pack_slots.h"  // PARALLEL_PACK_FROM

namespace tarn::canvas_points {

// Page-side decoders, written verbatim into every page that embeds packed
// data. `b64` gives an Int16Array (points decode to X0, Y0, X1, Y1, ...);
// `b64u32` gives a Uint32Array (the index lists of the live delta hook).
inline constexpr std::string_view B64_DECODER =
    "function b64(s){var b=atob(s),n=b.length,a=new Int16Array(n/2);"
    "for(var i=0;i<n;i+=2)a[i/2]=b.charCodeAt(i)|(b.charCodeAt(i+1)<<8);return a;}";
inline constexpr std::string_view B64_U32_DECODER =
    "function b64u32(s){var b=atob(s),n=b.length,a=new Uint32Array(n/4);"
    "for(var i=0;i<n;i+=4)a[i/4]=b.charCodeAt(i)|(b.charCodeAt(i+1)<<8)|(b.charCodeAt(i+2)<<16)|"
    "(b.charCodeAt(i+3)<<24);return a;}";

// Inputs of this many bytes or more are base64-encoded in pieces of this size
// (a multiple of 3, so only the last piece can carry padding).
inline constexpr std::size_t B64_PIECE = 3 * 65'536;

// Four bytes per point for the first min(len xs, len ys) pairs: X then Y, each
// signed 16-bit little-endian. X counts pixels right from the plot's left
// edge, Y pixels down from its top edge (the smallest y lands on plot_h).
// Each offset is saturated to -32768..32767 (NaN gives 0).
std::string pack_points_i16_raw(std::span<const double> xs, std::span<const double> ys, double x0, double x_range,
                                double y0, double y_range, std::int32_t plot_w, std::int32_t plot_h);
// The same as base64 text.
std::string pack_points_i16(std::span<const double> xs, std::span<const double> ys, double x0, double x_range,
                            double y0, double y_range, std::int32_t plot_w, std::int32_t plot_h);

// Two bytes per value: (v - start) scaled so that `range` spans `pixels`, not
// flipped, saturated like the points.
std::string pack_scalar_i16_raw(std::span<const double> values, std::int32_t pixels, double start, double range);
std::string pack_scalar_i16(std::span<const double> values, std::int32_t pixels, double start, double range);
// The same as base64 text, each level held within 0..`pixels`: for colour
// levels over a range taken from the finite values, where an infinite value
// takes the end of the scale it lies beyond (NaN still gives 0).
std::string pack_level_i16(std::span<const double> values, std::int32_t pixels, double start, double range);

// Standard padded base64 of `bytes`; large inputs are encoded piece by piece
// on the worker pool, giving the one-pass text character for character.
std::string b64_encode(std::string_view bytes);
// The same text appended to `out`, written in place (a long text is not
// written twice).
void b64_append(std::string& out, std::string_view bytes);

}  // namespace tarn::canvas_points
