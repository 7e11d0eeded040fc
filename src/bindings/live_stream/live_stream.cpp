/*
 * Keeps a rolling window of samples and turns it into a chart page and a notebook frame. Samples
 * are appended to two parallel lists and trimmed from the front; rendering writes the drawable
 * ones as JSON for the line or scatter builder, and a separate step wraps a finished page in an
 * iframe. A stream carries no lock, so calls that change it must not overlap with other calls on
 * it.
 */
#include "bindings/live_stream/live_stream.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "kit/json.h"
#include "kit/numfmt.h"
#include "services/plot/default/line/build.h"
#include "services/plot/html/entrance.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/scatter/build.h"

namespace tarn::live_stream {

namespace {

// Atomic, so streams made on different threads still get distinct ids.
std::atomic<std::uint64_t> g_live_stream_counter{0};

// Which samples the request carries: the builders' readers take numbers
// only, and one null would make them draw nothing at all, so a sample whose
// drawn value is NaN or infinite is left out of the picture (it stays in the
// stream). A line stream draws its y values; a scatter stream both.
std::vector<std::size_t> drawable(const LiveStream& s, bool scatter) {
    std::vector<std::size_t> keep;
    // Unequal extends can leave the lists with different lengths; stopping at the shorter keeps
    // each index valid in both.
    const std::size_t n = std::min(s.xs.size(), s.ys.size());
    keep.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(s.ys[i]) && (!scatter || std::isfinite(s.xs[i]))) keep.push_back(i);
    return keep;
}

// Indexes are not checked: each entry of `keep` must be below values.size().
void put_number_list(std::string& out, const std::vector<double>& values, const std::vector<std::size_t>& keep) {
    out += '[';
    for (std::size_t k = 0; k < keep.size(); ++k) {
        if (k) out += ',';
        kit::put_json_float(out, values[keep[k]]);
    }
    out += ']';
}

// A size above 1 means a member already follows the opening brace, so `out` must start as just
// "{". The key is written unescaped and must be plain text.
void put_key(std::string& out, std::string_view key) {
    out += out.size() > 1 ? ",\"" : "\"";
    out += key;
    out += "\":";
}

// The clamp keeps erase within a list shorter than k.
void drop_front(std::vector<double>& v, std::size_t k) { v.erase(v.begin(), v.begin() + std::min(k, v.size())); }

}  // namespace

LiveStream make(std::string kind, std::string title, std::uint64_t max_points, std::uint32_t color_hex,
                std::int32_t width, std::int32_t height) {
    LiveStream s;
    s.kind = std::move(kind);
    s.title = std::move(title);
    s.max_points = std::max<std::uint64_t>(max_points, 2);
    s.color_hex = color_hex;
    s.width = width;
    s.height = height;
    s.stream_id = "tw-live-" + std::to_string(g_live_stream_counter.fetch_add(1));
    return s;
}

void trim(LiveStream& s) {
    if (s.xs.size() <= s.max_points) return;
    // The early return keeps this unsigned subtraction from wrapping. With 503 x values and a
    // limit of 500, k is 3, and both lists lose their 3 oldest values so that pairs stay aligned.
    const std::size_t k = s.xs.size() - s.max_points;
    drop_front(s.xs, k);
    drop_front(s.ys, k);
}

void push(LiveStream& s, double x, double y) {
    s.xs.push_back(x);
    s.ys.push_back(y);
    trim(s);
}

// The spans must not view the stream's own lists, since insert may move their storage. Trimming
// once at the end means a batch longer than the window leaves only its tail.
void extend(LiveStream& s, std::span<const double> xs, std::span<const double> ys) {
    s.xs.insert(s.xs.end(), xs.begin(), xs.end());
    s.ys.insert(s.ys.end(), ys.begin(), ys.end());
    trim(s);
}

// Id and settings stay, so later samples belong to the same frame.
void clear(LiveStream& s) {
    s.xs.clear();
    s.ys.clear();
}

std::string request_json(const LiveStream& s) {
    const bool scatter = s.kind == "scatter";
    // One index list serves labels, values, x and y, so the arrays written from it have equal
    // lengths.
    const std::vector<std::size_t> keep = drawable(s, scatter);
    std::string out;
    out.reserve(64 + s.title.size() + 24 * (s.xs.size() + s.ys.size()));
    out += '{';
    put_key(out, "color_hex");
    kit::put_uint(out, s.color_hex);
    put_key(out, "height");
    kit::put_int(out, s.height);
    if (!scatter) {
        put_key(out, "labels");
        out += '[';
        std::string label;
        for (std::size_t k = 0; k < keep.size(); ++k) {
            if (k) out += ',';
            label.clear();
            // A line stream may hold a NaN or infinite x: it is written as quoted label text, not
            // as a JSON number.
            kit::put_shortest_named(label, s.xs[keep[k]]);
            out += '"';
            out += label;  // digits, "-", ".", "NaN", "inf": nothing to escape
            out += '"';
        }
        out += ']';
    }
    put_key(out, "show_points");
    out += "true";
    put_key(out, "title");
    json::write_string(out, s.title);
    if (!scatter) {
        put_key(out, "values");
        put_number_list(out, s.ys, keep);
    }
    put_key(out, "width");
    kit::put_int(out, s.width);
    if (scatter) {
        put_key(out, "x");
        put_number_list(out, s.xs, keep);
        put_key(out, "y");
        put_number_list(out, s.ys, keep);
    }
    out += '}';
    return out;
}

std::string render_html(const LiveStream& s) {
    // The same exact test on `kind` as in request_json, so the builder gets the keys written for
    // it.
    return hover::fit_entrance(
        html::page_text(s.kind == "scatter" ? &scatter::build : &line::build_line_chart, request_json(s)));
}

std::string iframe_html(const LiveStream& s, std::string_view page) {
    std::string out;
    out.reserve(page.size() + page.size() / 8 + 256);
    out += "<iframe id=\"";
    out += s.stream_id;
    out += "\" srcdoc=\"";
    for (char c : page) {
        // The page's own entities must survive attribute decoding: &quot; in the page becomes
        // &amp;quot; here. A bare quotation mark would end srcdoc early.
        if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    out += "\" style=\"width:100%;max-width:";
    kit::put_int(out, s.width);
    out += "px;aspect-ratio:";
    kit::put_int(out, s.width);
    out += '/';
    kit::put_int(out, s.height);
    out += ";border:none;display:block;border-radius:8px;overflow:hidden\" frameborder=\"0\"></iframe>";
    return out;
}

}  // namespace tarn::live_stream
