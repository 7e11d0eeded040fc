#include "services/plot/canvas_points/pack.h"

#include <algorithm>

#include "core/worker_pool.h"
#include "kit/base64.h"
#include "kit/numfmt.h"
#include "services/plot/canvas_points/page_frame.h"

namespace tarn::canvas_points {

std::string pack_points_i16_raw(std::span<const double> xs, std::span<const double> ys, double x0, double x_range,
                                double y0, double y_range, std::int32_t plot_w, std::int32_t plot_h) {
    const std::size_t n = std::min(xs.size(), ys.size());
    const double sx = static_cast<double>(plot_w) / range_at_least(x_range, 1e-12);
    const double sy = static_cast<double>(plot_h) / range_at_least(y_range, 1e-12);
    const double h = static_cast<double>(plot_h);
    std::string bytes(n * 4, '\0');
    char* const out = bytes.data();
    const double* const x = xs.data();
    const double* const y = ys.data();
    for_pack_slots(n, [&](std::size_t begin, std::size_t end) {
        // Held in locals: the byte stores could otherwise alias the captured
        // values and have them read again for every point.
        char* const to = out;
        const double* const px = x;
        const double* const py = y;
        const double ax = x0, ay = y0, kx = sx, ky = sy, top = h;
        for (std::size_t i = begin; i < end; ++i) {
            // The product is subtracted from the plot height before saturation, so
            // a NaN y stays NaN and lands on the top edge (0).
            put_i16(to + 4 * i, kit::sat_i16((px[i] - ax) * kx));
            put_i16(to + 4 * i + 2, kit::sat_i16(top - (py[i] - ay) * ky));
        }
    });
    return bytes;
}

std::string pack_points_i16(std::span<const double> xs, std::span<const double> ys, double x0, double x_range,
                            double y0, double y_range, std::int32_t plot_w, std::int32_t plot_h) {
    return b64_encode(pack_points_i16_raw(xs, ys, x0, x_range, y0, y_range, plot_w, plot_h));
}

namespace {

template <class Level>
std::string pack_levels_raw(std::span<const double> values, std::int32_t pixels, double start, double range,
                            Level level) {
    const std::size_t n = values.size();
    const double scale = static_cast<double>(pixels) / range_at_least(range, 1e-12);
    std::string bytes(n * 2, '\0');
    char* out = bytes.data();
    for_pack_slots(n, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) put_i16(out + 2 * i, level((values[i] - start) * scale));
    });
    return bytes;
}

}  // namespace

std::string pack_scalar_i16_raw(std::span<const double> values, std::int32_t pixels, double start, double range) {
    return pack_levels_raw(values, pixels, start, range, [](double v) { return kit::sat_i16(v); });
}

std::string pack_scalar_i16(std::span<const double> values, std::int32_t pixels, double start, double range) {
    return b64_encode(pack_scalar_i16_raw(values, pixels, start, range));
}

std::string pack_level_i16(std::span<const double> values, std::int32_t pixels, double start, double range) {
    const double top = static_cast<double>(std::max(pixels, 0));
    return b64_encode(pack_levels_raw(values, pixels, start, range, [top](double v) {
        return kit::sat_i16(v < 0 ? 0 : v > top ? top : v);  // NaN fails both tests
    }));
}

void b64_append(std::string& out, std::string_view bytes) {
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t at = out.size();
    out.resize(at + kit::base64_len(bytes.size()));
    char* text = out.data() + at;
    if (bytes.size() < B64_PIECE) {
        kit::base64_encode_to(text, src, bytes.size());
        return;
    }
    // Piece k covers input bytes [k * B64_PIECE, ...) and output characters
    // [k * B64_PIECE / 3 * 4, ...): every piece but the last is whole groups.
    constexpr std::size_t PIECE_TEXT = B64_PIECE / 3 * 4;
    const std::size_t pieces = (bytes.size() + B64_PIECE - 1) / B64_PIECE;
    core::worker_pool::for_each_chunk(pieces, 1, [&](std::size_t k, std::size_t, std::size_t) {
        const std::size_t from = k * B64_PIECE;
        const std::size_t len = std::min(B64_PIECE, bytes.size() - from);
        kit::base64_encode_to(text + k * PIECE_TEXT, src + from, len);
    });
}

std::string b64_encode(std::string_view bytes) {
    std::string text;
    b64_append(text, bytes);
    return text;
}

}  // namespace tarn::canvas_points
