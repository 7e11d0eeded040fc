#include "services/plot/statistical/correlogram/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::correlogram::common {
namespace {

// The left band of row labels and the bottom band of column labels.
constexpr double LABEL_BAND = 52;
constexpr int LEGEND_BANDS = 40;

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::min(255.0, std::max(0.0, v))); }

// ` name="v"` with v in the two-decimal form.
void attr(std::string& page, std::string_view name, double v) {
    page += ' ';
    page += name;
    page += "=\"";
    kit::put_f2(page, v);
    page += '"';
}

// The elements of one cell, written into a buffer on the stack and appended to
// the page at once: a large correlogram writes tens of thousands of cells.
class CellText {
public:
    // Room for the longest element written here: a wedge's outline and path
    // with eleven numbers, or a value text of a value near the largest double.
    static constexpr std::size_t ROOM = 1024;
    static_assert(ROOM > kit::FIXED_BYTES + 4 * kit::F2_BYTES + 200);

    CellText& put(std::string_view text) {
        at_ = tarn::common::put(at_, text);
        return *this;
    }
    CellText& num(double v) {
        at_ = kit::write_f2(at_, v);
        return *this;
    }
    // ` name="v"`, v in the two-decimal form; `name` holds the leading space and `="`.
    CellText& attr(std::string_view name, double v) { return put(name).num(v).put("\""); }
    CellText& index(std::int64_t i) {
        at_ = tarn::common::put_int(at_, i);
        return *this;
    }
    CellText& fixed2(double v) {
        at_ = kit::write_fixed(at_, v, 2);
        return *this;
    }
    CellText& color(std::uint32_t rgb) {
        at_ = kit::write_hex_color(at_, rgb);
        return *this;
    }
    void append_to(std::string& page) const { page.append(buf_, static_cast<std::size_t>(at_ - buf_)); }

private:
    char buf_[ROOM];
    char* at_ = buf_;
};

void close_mark(CellText& t, std::uint32_t color, std::string_view opacity, std::int64_t index) {
    t.put(" fill=\"")
        .color(color)
        .put("\" fill-opacity=\"")
        .put(opacity)
        .put("\" data-idx=\"")
        .index(index)
        .put("\"/>");
}

void draw_circle(std::string& page, std::int64_t index, double r, double x, double y, double s) {
    const double radius = 0.46 * std::abs(r) * s;
    CellText t;
    t.put("<circle").attr(" cx=\"", x).attr(" cy=\"", y);
    t.attr(" r=\"", radius > 0 ? radius : 0.0);  // a negative cell size gives no negative radius
    close_mark(t, correlation_color(r), "0.80", index);
    t.append_to(page);
}

void draw_square(std::string& page, std::int64_t index, double r, double x, double y, double s) {
    const double a = 0.94 * s;
    CellText t;
    t.put("<rect").attr(" x=\"", x - a / 2).attr(" y=\"", y - a / 2).attr(" width=\"", a).attr(" height=\"", a);
    t.put(" fill=\"").color(correlation_color(r));
    t.put("\" fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"0.5\" data-idx=\"").index(index).put("\"/>");
    t.append_to(page);
}

void draw_ellipse(std::string& page, std::int64_t index, double r, double x, double y, double s) {
    const double rx = 0.44 * s;
    const double ry = std::max((1 - 0.82 * std::abs(r)) * 0.44 * s, 0.05 * s);
    CellText t;
    t.put("<ellipse").attr(" cx=\"", x).attr(" cy=\"", y).attr(" rx=\"", rx).attr(" ry=\"", ry);
    t.put(r >= 0 ? " transform=\"rotate(-45.00 " : " transform=\"rotate(45.00 ").num(x).put(" ").num(y);
    t.put(")\" fill=\"").color(correlation_color(r));
    t.put("\" fill-opacity=\"0.85\" stroke=\"#1e293b\" stroke-width=\"0.5\" data-idx=\"").index(index).put("\"/>");
    t.append_to(page);
}

// A wedge from twelve o'clock, clockwise by |r| of a turn; a full disc from 0.999.
void draw_pie(std::string& page, std::int64_t index, double r, double x, double y, double s) {
    const double radius = 0.42 * s;
    const double f = std::min(std::abs(r), 1.0);
    CellText t;
    t.put("<circle").attr(" cx=\"", x).attr(" cy=\"", y).attr(" r=\"", radius);
    if (f >= 0.999) {
        close_mark(t, correlation_color(r), "0.85", index);
        t.append_to(page);
        return;
    }
    t.put(" fill=\"none\" stroke=\"#cbd5e1\" stroke-width=\"1\"/>");
    const double theta = 2 * std::numbers::pi * f - std::numbers::pi / 2;
    t.put("<path data-idx=\"").index(index).put("\" d=\"M").num(x).put(",").num(y);
    t.put(" L").num(x + radius * std::cos(-std::numbers::pi / 2)).put(",").num(y - radius);
    t.put(" A").num(radius).put(",").num(radius).put(f > 0.5 ? " 0 1,1 " : " 0 0,1 ");
    t.num(x + radius * std::cos(theta)).put(",").num(y + radius * std::sin(theta));
    t.put(" Z\" fill=\"").color(correlation_color(r)).put("\" fill-opacity=\"0.85\"/>");
    t.append_to(page);
}

// The cells a layout word selects: strictly above or below the diagonal, both
// triangles (the lower one in the second shape), or every cell.
enum class Cells { All, Upper, Lower, Mixed };

Cells cells_of(std::string_view layout) {
    if (layout == "upper") return Cells::Upper;
    if (layout == "lower") return Cells::Lower;
    if (layout == "mixed") return Cells::Mixed;
    return Cells::All;
}

void text_open(std::string& page, double x, double y) {
    page += "<text";
    attr(page, "x", x);
    attr(page, "y", y);
}

void draw_legend(std::string& page, double left, double top, double grid) {
    const double lx = left;
    const double y0 = top + 4;
    const double bar = grid - 8;
    const double step = bar / LEGEND_BANDS;
    for (int k = 0; k < LEGEND_BANDS; ++k) {
        const double r = std::clamp(1 - 2.0 * k / (LEGEND_BANDS - 1), -1.0, 1.0);
        page += "<rect";
        attr(page, "x", lx);
        attr(page, "y", y0 + k * step);
        page += " width=\"14\"";
        attr(page, "height", step + 0.5);
        page += " fill=\"";
        kit::put_hex_color(page, correlation_color(r));
        page += "\"/>";
    }
    page += "<rect";
    attr(page, "x", lx);
    attr(page, "y", y0);
    page += " width=\"14\"";
    attr(page, "height", bar);
    page += " fill=\"none\" stroke=\"#94a3b8\" stroke-width=\"0.6\"/>";
    constexpr struct {
        double v;
        std::string_view text;
    } TICKS[] = {{1, "1"}, {0, "0"}, {-1, "-1"}};
    for (const auto& tick : TICKS) {
        text_open(page, lx + 19, y0 + (1 - tick.v) / 2 * bar + 3.5);
        page += " font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#64748b\">";
        page += tick.text;
        page += "</text>";
    }
}

}  // namespace

std::uint32_t correlation_color(double r) {
    const double t = std::clamp(r, -1.0, 1.0);
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    if (t >= 0) {
        red = channel(255 * t);
        green = blue = channel(0.35 * red);
    } else {
        blue = channel(-255 * t);
        red = channel(0.35 * blue);
        green = channel(0.55 * blue);
    }
    return red << 16 | green << 8 | blue;
}

void draw_value_text(std::string& page, double x, double y, double size, double value) {
    const double font = std::min(11.0, std::max(7.0, 0.28 * size));
    CellText t;
    t.put("<text class=\"tw-val\"").attr(" x=\"", x).attr(" y=\"", y + 4);
    t.put(" text-anchor=\"middle\" font-family=\"Arial,sans-serif\"").attr(" font-size=\"", font);
    t.put(" fill=\"#1e293b\">").fixed2(value).put("</text>");
    t.append_to(page);
}

void draw_cell(std::string& page, std::string_view shape, std::int64_t index, bool show_values, double r, double x,
               double y, double size) {
    if (std::isnan(r)) return;  // a correlation that could not be computed: a blank cell
    if (shape == "number") {
        draw_value_text(page, x, y, size, r);
        return;
    }
    if (shape == "pie") {
        draw_pie(page, index, r, x, y, size);
    } else if (shape == "square" || shape == "color") {
        draw_square(page, index, r, x, y, size);
    } else if (shape == "ellipse") {
        draw_ellipse(page, index, r, x, y, size);
    } else {
        draw_circle(page, index, r, x, y, size);
    }
    if (show_values) draw_value_text(page, x, y, size, r);
}

std::string render_impl(const CorrelogramSpec& spec, std::string_view shape, std::string_view shape2,
                        std::string_view layout, bool legend) {
    const std::size_t n = spec.labels.size();
    const std::uint64_t cells = kit::sat_mul_u64(n, n);
    if (n == 0 || spec.matrix.size() < cells) return {};

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    // A cell's mark takes up to about 220 bytes, its value text about 150.
    const bool values = spec.show_values || shape == "number" || shape2 == "number";
    page.reserve(kit::sat_add_u64(kit::sat_mul_u64(cells, values ? 370 : 220), 4096));
    hover::html_prefix(page, spec.title, id);
    tarn::common::svg_open_fixed(page, spec.w, spec.h);
    const double width = spec.w;
    const double height = spec.h;
    if (!spec.title.empty()) {
        page += "<text";
        attr(page, "x", width / 2);
        page +=
            " y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"13\" font-weight=\"700\" "
            "fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    const double top = spec.title.empty() ? 12 : 34;
    const double right = legend ? 44 : 12;
    const double count = static_cast<double>(n);
    const double cell = std::min((width - LABEL_BAND - right) / count, (height - top - LABEL_BAND) / count);
    if (shape2.empty()) shape2 = shape;
    const Cells selected = cells_of(layout);

    for (std::size_t i = 0; i < n; ++i) {
        const double y = (static_cast<double>(i) + 0.5) * cell + top;
        for (std::size_t j = 0; j < n; ++j) {
            if ((selected == Cells::Upper && j <= i) || (selected == Cells::Lower && j >= i) ||
                (selected == Cells::Mixed && j == i))
                continue;
            const std::string_view word = selected == Cells::Mixed && j < i ? shape2 : shape;
            const std::size_t k = i * n + j;
            draw_cell(page, word, static_cast<std::int64_t>(k), spec.show_values, spec.matrix[k],
                      (static_cast<double>(j) + 0.5) * cell + LABEL_BAND, y, cell);
        }
    }

    const double font = std::min(10.5, std::max(7.5, 0.3 * cell));
    const double grid_bottom = top + count * cell;
    for (std::size_t m = 0; m < n; ++m) {
        const double middle = (static_cast<double>(m) + 0.5) * cell;
        text_open(page, 48, top + middle + 3.5);
        page += " text-anchor=\"end\" font-family=\"Arial,sans-serif\"";
        attr(page, "font-size", font);
        page += " fill=\"#374151\" class=\"tw-yt\">";
        kit::escape_xml(page, spec.labels[m]);
        page += "</text>";
        text_open(page, LABEL_BAND + middle, grid_bottom + 14);
        page += " text-anchor=\"middle\" font-family=\"Arial,sans-serif\"";
        attr(page, "font-size", font);
        page += " fill=\"#374151\" class=\"tw-xt\">";
        kit::escape_xml(page, spec.labels[m]);
        page += "</text>";
    }
    if (legend) draw_legend(page, LABEL_BAND + count * cell + 14, top, count * cell);
    page += "</svg>";
    hover::html_suffix(page, id, hover::slots_to_json(spec.hj));
    return page;
}

}  // namespace tarn::correlogram::common
