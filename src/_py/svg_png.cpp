#include "_py/svg_png.h"

#include <cmath>

#if TARNWICK_SVG_PNG
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

namespace tarn::py {

#if TARNWICK_SVG_PNG

namespace {

// Lengths in absolute units (in, cm, pt) come out as the browser sizes them.
constexpr double CSS_DPI = 96.0;
// cairo draws no image wider or taller than this.
constexpr double MAX_SIDE = 32767.0;

// Each holder lets go of what the library handed out, on every way out.
struct GObjectRef {
    gpointer object = nullptr;
    ~GObjectRef() {
        if (object != nullptr) g_object_unref(object);
    }
};

struct GErrorRef {
    GError* error = nullptr;
    ~GErrorRef() {
        if (error != nullptr) g_error_free(error);
    }
    std::string text(std::string_view fallback) const {
        return error != nullptr && error->message != nullptr ? std::string(error->message) : std::string(fallback);
    }
};

struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~Canvas() {
        if (cr != nullptr) cairo_destroy(cr);
        if (surface != nullptr) cairo_surface_destroy(surface);
    }
};

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The picture's own size in pixels: its width and height, else (where they
// are missing or relative) its viewBox.
bool own_size(RsvgHandle* handle, double& width, double& height) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return width > 0 && height > 0;
    gboolean has_width = FALSE, has_height = FALSE, has_box = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &w, &has_height, &h, &has_box, &box);
    if (!has_box) return false;
    width = box.width;
    height = box.height;
    return width > 0 && height > 0;
}

// Halves to even, as the Python converter sizes its images.
bool side_at(double length, double scale, double& side) {
    side = std::nearbyint(length * scale);
    return std::isfinite(side) && side >= 1.0;
}

}  // namespace

bool svg_png_drawn_here() noexcept { return true; }

SvgPngResult svg_to_png(std::string_view svg, double scale, std::string& png, std::string& error) {
    GObjectRef stream{g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr)};
    GErrorRef failure;
    // No base file: the library then resolves no reference to a file or a
    // URL, only data: URLs, and its limits on the document's size stay on.
    GObjectRef handle{rsvg_handle_new_from_stream_sync(G_INPUT_STREAM(stream.object), nullptr, RSVG_HANDLE_FLAGS_NONE,
                                                       nullptr, &failure.error)};
    if (handle.object == nullptr) {
        error = failure.text("the SVG could not be read");
        return SvgPngResult::Unreadable;
    }
    RsvgHandle* picture = RSVG_HANDLE(handle.object);
    rsvg_handle_set_dpi(picture, CSS_DPI);

    double width = 0, height = 0, columns = 0, rows = 0;
    if (!std::isfinite(scale) || scale <= 0 || !own_size(picture, width, height) ||
        !side_at(width, scale, columns) || !side_at(height, scale, rows)) {
        return SvgPngResult::NoSize;
    }
    if (columns > MAX_SIDE || rows > MAX_SIDE) {
        error = "the PNG would be " + std::to_string(static_cast<long long>(columns)) + " x " +
                std::to_string(static_cast<long long>(rows)) + " pixels, over the 32767 a side it can have";
        return SvgPngResult::TooLarge;
    }

    Canvas canvas;
    canvas.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(columns), static_cast<int>(rows));
    canvas.cr = cairo_create(canvas.surface);
    if (cairo_status(canvas.cr) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_status(canvas.cr));
        return SvgPngResult::Unreadable;
    }
    cairo_scale(canvas.cr, scale, scale);
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(picture, canvas.cr, &viewport, &failure.error)) {
        error = failure.text("the SVG could not be drawn");
        return SvgPngResult::Unreadable;
    }
    cairo_surface_flush(canvas.surface);
    png.clear();
    const cairo_status_t written = cairo_surface_write_to_png_stream(canvas.surface, &append_png, &png);
    if (written != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(written);
        return SvgPngResult::Unreadable;
    }
    return SvgPngResult::Drawn;
}

#else

bool svg_png_drawn_here() noexcept { return false; }

SvgPngResult svg_to_png(std::string_view, double, std::string&, std::string&) { return SvgPngResult::Unavailable; }

#endif

}  // namespace tarn::py
