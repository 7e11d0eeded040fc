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

// Page-side decoder of a list of values carried whole: `b64v(text, 8)` gives
// a Float64Array of the little-endian bytes, `b64v(text, 4)` a Float32Array,
// and `b64v(text, 4, k)` the 32-bit integers divided by 10^k (the NaN code
// -2147483648 a NaN).
inline constexpr std::string_view B64_VALUES_DECODER =
    "function b64v(s,w,k){var b=atob(s),n=b.length,u=new Uint8Array(n);"
    "for(var i=0;i<n;i++)u[i]=b.charCodeAt(i);if(w===8)return new Float64Array(u.buffer);"
    "if(k===undefined)return new Float32Array(u.buffer);"
    "var q=new Int32Array(u.buffer),p=[1,10,100,1e3,1e4,1e5,1e6,1e7,1e8,1e9][k],o=new Float64Array(q.length);"
    "for(var j=0;j<q.length;j++)o[j]=q[j]===-2147483648?NaN:q[j]/p;return o;}";
inline constexpr std::int32_t WHOLE_NAN_CODE = -2147483647 - 1;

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

// A list of values in a form that keeps every one of them as it was given,
// the first that holds them all: four bytes a value as whole numbers of
// `decimals` decimals (at most nine; values written with few digits, such
// as 0.00123 or 12.5; a negative zero among them reads back as 0), as float32 where each value is exactly one, else the
// eight bytes of each double; little-endian. `bytes` is the text to encode:
// the narrow copy, or the doubles' own memory (kept alive by the caller's
// span).
struct WholeValues {
    std::string narrow;
    std::string_view bytes;
    int width = 8;
    int decimals = -1;  // -1: floating point
};
WholeValues whole_values(std::span<const double> values);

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
