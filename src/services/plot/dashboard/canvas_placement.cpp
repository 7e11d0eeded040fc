/*
 * Puts pictures and chart pages on a canvas, directly or through named rectangles held in
 * `canvas.slots`. Pictures take two steps: a source is first turned into a URI, then appended as
 * an element. Charts go into slots that must already exist, and a later page swap keeps the
 * element and its box while renewing its measured size. Copying a canvas as a template renumbers
 * the remaining elements, and its names and groups are rebuilt to match.
 */
#include "services/plot/dashboard/canvas_placement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "core/dispatch.h"
#include "kit/base64.h"
#include "kit/numfmt.h"

namespace tarn::dashboard {

namespace {

// The whole file, or the system's error text in `error`.
bool read_file(const std::string& path, std::string& out, std::string& error) {
    // O_CLOEXEC keeps the descriptor from leaking into a program started by another thread during
    // the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal arrived before any data was read; nothing is lost by trying again.
            if (errno == EINTR) continue;
            // Taken before `close`, which may overwrite errno.
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        // Only a count of 0 marks the end of the file. A short read is normal, and the loop simply
        // goes on.
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

std::string image_uri(std::string_view src) {
    if (src.starts_with("data:") || src.starts_with("http://") || src.starts_with("https://")) return std::string(src);
    const std::string path(src);
    // `open` takes a C string that ends at the first NUL, so without this check a shorter,
    // different path would be opened.
    if (path.find('\0') != std::string::npos)
        throw CanvasError(CanvasError::Kind::Value, "cannot read image '" + path + "': the path holds a NUL character");
    std::string bytes, error;
    if (!read_file(path, bytes, error))
        throw CanvasError(CanvasError::Kind::Io, "cannot read image '" + path + "': " + error);
    // The type is guessed from the source's name and not from its bytes; the second argument is
    // the type used when the guess finds none.
    std::string uri = "data:" + dispatch::guess_mime(src, "application/octet-stream") + ";base64,";
    kit::base64_encode(uri, bytes);
    return uri;
}

std::uint64_t image(Canvas& canvas, std::string uri, const Box& box, const Placement& how) {
    El::Image img;
    img.src = std::move(uri);
    img.x = box[0], img.y = box[1], img.w = box[2], img.h = box[3];
    img.rotation = how.rotation;
    img.opacity = how.opacity;
    img.clip = how.clip;
    img.group = how.group;
    img.name = how.name;
    return canvas.append(std::move(img));
}

std::vector<std::string> grid(Canvas& canvas, const Box& area, std::uint64_t rows, std::uint64_t cols, double gap_x,
                              double gap_y) {
    // Zero counts would divide by zero in the cell sizes below.
    if (rows == 0) rows = 1;
    if (cols == 0) cols = 1;
    // The product saturates because a wrapped one could slip under the limit: 2^32 x 2^32 wraps to
    // 0. The test also has to precede the `reserve` below.
    if (kit::sat_mul_u64(rows, cols) > MAX_GRID_CELLS)
        throw CanvasError(CanvasError::Kind::Value, "a grid of " + std::to_string(rows) + " x " + std::to_string(cols) +
                                                        " cells is larger than the 10000000 cells a canvas takes");
    const double nr = static_cast<double>(rows), nc = static_cast<double>(cols);
    // There is one gap fewer than there are cells. A width of 100 with 3 columns and gaps of 5
    // gives cells (100 - 10) / 3 = 30 wide, starting at offsets 0, 35 and 70.
    const double cell_w = (area[2] - gap_x * (nc - 1.0)) / nc;
    const double cell_h = (area[3] - gap_y * (nr - 1.0)) / nr;
    std::vector<std::string> made;
    made.reserve(rows * cols);
    for (std::uint64_t r = 0; r < rows; ++r) {
        for (std::uint64_t c = 0; c < cols; ++c) {
            std::string name = "cell_";
            kit::put_uint(name, r);
            name += '_';
            kit::put_uint(name, c);
            // A slot that already has this name is overwritten, while cells left from an earlier,
            // larger grid stay in place.
            canvas.slots[name] = {area[0] + static_cast<double>(c) * (cell_w + gap_x),
                                  area[1] + static_cast<double>(r) * (cell_h + gap_y), cell_w, cell_h};
            made.push_back(std::move(name));
        }
    }
    return made;
}

std::uint64_t fill(Canvas& canvas, std::string_view slot, std::string_view page, const Placement& how) {
    auto it = canvas.slots.find(std::string(slot));
    if (it == canvas.slots.end()) throw CanvasError(CanvasError::Kind::Key, "no slot named '" + std::string(slot) + "'");
    // Copied, so that no reference into `slots` is held while the canvas is being changed.
    const Box box = it->second;
    return canvas.place_internal(page, how.clip, how.group, box[0], box[1], box[2], box[3], how.rotation, how.opacity,
                                 how.name.empty() ? slot : std::string_view(how.name));
}

bool refill(Canvas& canvas, std::string_view name, std::string_view page) {
    El* el = canvas.named(name);
    // Null for a name that belongs to another kind of element, which then counts as not found.
    El::Chart* chart = el != nullptr ? el->as<El::Chart>() : nullptr;
    if (chart == nullptr) return false;
    const anchors::ChartFrame frame = anchors::chart_frame(page, chart->w, chart->h);
    chart->html.assign(page);
    // The element and its placement record must hold the same size: pins are mapped with the
    // record, and loading rebuilds the record from the element.
    chart->native_w = frame.width;
    chart->native_h = frame.height;
    if (chart->ref_id < canvas.placed.size()) canvas.placed[chart->ref_id].frame = frame;
    // Old pins are canvas points worked out from the previous page's layout, so the caller has to
    // attach them again for the new page.
    canvas.clear_pins_for(chart->ref_id);
    return true;
}

Canvas template_of(const Canvas& canvas) {
    Canvas out = Canvas::make(canvas.width, canvas.height, canvas.background);
    // UINT64_MAX marks an element that is left out. For text, chart, circle the table becomes 0,
    // UINT64_MAX, 1.
    std::vector<std::uint64_t> new_index(canvas.elements.size(), UINT64_MAX);
    for (std::size_t i = 0; i < canvas.elements.size(); ++i) {
        const El& el = canvas.elements[i];
        if (el.as<El::Chart>() || el.as<El::Image>()) continue;
        new_index[i] = out.elements.size();
        out.elements.push_back(el.clone());
    }
    // Names of dropped elements disappear, and the others are pointed at the new indices.
    for (const auto& [name, i] : canvas.names)
        if (i < new_index.size() && new_index[i] != UINT64_MAX) out.names[name] = new_index[i];
    // Has to follow the loop over the names, since a member is kept only if its name was. A group
    // left without members is dropped.
    for (const auto& [group, members] : canvas.groups) {
        std::vector<std::string> kept;
        for (const std::string& m : members)
            if (out.names.contains(m)) kept.push_back(m);
        if (!kept.empty()) out.groups[group] = std::move(kept);
    }
    out.custom_css = canvas.custom_css;
    out.custom_js = canvas.custom_js;
    out.slots = canvas.slots;
    out.tips = canvas.tips;
    return out;
}

}  // namespace tarn::dashboard
