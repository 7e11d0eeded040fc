#include "services/plot/statistical/correlogram/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::correlogram::common {
namespace {

// The left band of row labels and the bottom band of column labels.
constexpr double LABEL_BAND = 52;
constexpr double ROW_NAME_END = 48;  // where a row's name ends, inside the band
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

// The short form of a value (kit::put_f2_or_compact) at `at`; apart from the
// cells' writer, which a grid runs tens of thousands of times.
[[gnu::noinline]] char* write_short(char* at, double v) {
    std::string text;
    kit::put_f2_or_compact(text, v);
    return tarn::common::put(at, text);
}

// The elements of cells written at a position: into a buffer on the stack
// for one cell, or into the page writer's buffer for the whole grid (a large
// correlogram writes tens of thousands of cells).
class CellText {
public:
    // Room for the most one cell writes: a wedge's outline and path with
    // eleven numbers and literal text of about 300 bytes, then a value text of
    // a value near the largest double with three more numbers.
    static constexpr std::size_t ROOM = 2048;
    static_assert(ROOM > kit::FIXED_BYTES + 14 * kit::F2_BYTES + 2 * tarn::common::INT_BYTES + 7 + 600);

    explicit CellText(char* at) : at_(at) {}

    // A mark's opening `<tag`, then the names and value of its cell where
    // those are to be written on it (`tip`, see `with_tip`).
    CellText& open(std::string_view tag) {
        put(tag);
        if (tip_row_ != nullptr) attr(" data-v=\"", tip_value_).put(*tip_row_).put(*tip_column_);
        return *this;
    }
    // The value and the row's and column's name attributes `open` writes on
    // each mark of the cell (the caller has asked room for them beyond ROOM).
    void with_tip(double value, const std::string& row, const std::string& column) {
        tip_value_ = value;
        tip_row_ = &row;
        tip_column_ = &column;
    }

    CellText& put(std::string_view text) {
        at_ = tarn::common::put(at_, text);
        return *this;
    }
    CellText& num(double v) {
        at_ = kit::write_f2(at_, v);
        return *this;
    }
    // `rotate(degrees x y)`, all three in the two-decimal form.
    CellText& turn(double degrees, double x, double y) {
        at_ = tarn::common::write_rotate(at_, degrees, x, y, tarn::common::TURN_F2);
        return *this;
    }
    CellText& num(const tarn::common::F2Text& text) {
        at_ = tarn::common::put(at_, text);
        return *this;
    }
    // ` name="v"`, v in the two-decimal form; `name` holds the leading space and `="`.
    template <class Number>
    CellText& attr(std::string_view name, const Number& v) {
        return put(name).num(v).put("\"");
    }
    CellText& index(std::int64_t i) {
        at_ = tarn::common::put_int(at_, i);
        return *this;
    }
    CellText& fixed2(double v) {
        at_ = kit::write_fixed(at_, v, 2);
        return *this;
    }
    // A cell's value: two decimals, and from a million in magnitude (a matrix
    // of other numbers than correlations) in short, as a dozen digits would
    // run over the neighbouring cells and the row names.
    CellText& value(double v) {
        if (std::abs(v) >= 1e6 && std::isfinite(v)) [[unlikely]] {
            at_ = write_short(at_, v);
            return *this;
        }
        return fixed2(v);
    }
    CellText& color(std::uint32_t rgb) {
        at_ = kit::write_hex_color(at_, rgb);
        return *this;
    }
    char* end() const { return at_; }

private:
    char* at_;
    double tip_value_ = 0;
    const std::string* tip_row_ = nullptr;
    const std::string* tip_column_ = nullptr;
};

// One cell written into a buffer of its own and appended to the page.
template <class Write>
void append_cell(std::string& page, Write&& write) {
    char buf[CellText::ROOM];
    CellText t(buf);
    write(t);
    page.append(buf, static_cast<std::size_t>(t.end() - buf));
}

// The two-decimal texts of a cell's place: the cells of a column share their
// x texts, those of a row their y texts, and all of them the side and the font
// size, so a grid writes each once.
struct CellPlace {
    double x;
    double y;
    const tarn::common::F2Text& square_x;  // x - side / 2
    const tarn::common::F2Text& square_y;  // y - side / 2
    const tarn::common::F2Text& text_x;    // x
    const tarn::common::F2Text& text_y;    // y + 4
};
struct CellSize {
    explicit CellSize(double size)
        : size(size), side(0.94 * size), side_text(side), font_text(std::min(11.0, std::max(7.0, 0.28 * size))) {}

    double size;
    double side;  // of a square
    tarn::common::F2Text side_text;
    tarn::common::F2Text font_text;  // of a value text
};
// A column's x texts and a row's y texts.
struct ColumnTexts {
    ColumnTexts(double x, const CellSize& s) : square(x - s.side / 2), text(x) {}
    tarn::common::F2Text square;
    tarn::common::F2Text text;
};
struct RowTexts {
    RowTexts(double y, const CellSize& s) : square(y - s.side / 2), text(y + 4) {}
    tarn::common::F2Text square;
    tarn::common::F2Text text;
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

// A disc of |r| of its cell; a value past +-1 (a matrix of other numbers than
// correlations) fills its cell and no more, as the pie's wedge does: a disc
// as wide as its value would cover the page thousands of times over.
void write_circle(CellText& t, std::int64_t index, double r, double x, double y, double s) {
    const double radius = 0.46 * std::min(std::abs(r), 1.0) * s;
    t.open("<circle").attr(" cx=\"", x).attr(" cy=\"", y);
    t.attr(" r=\"", radius > 0 ? radius : 0.0);  // a negative cell size gives no negative radius
    close_mark(t, correlation_color(r), "0.80", index);
}

void write_square(CellText& t, std::int64_t index, double r, const CellPlace& p, const CellSize& s) {
    t.open("<rect").attr(" x=\"", p.square_x).attr(" y=\"", p.square_y);
    t.attr(" width=\"", s.side_text).attr(" height=\"", s.side_text);
    t.put(" fill=\"").color(correlation_color(r));
    t.put("\" fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"0.5\" data-idx=\"").index(index).put("\"/>");
}

void write_ellipse(CellText& t, std::int64_t index, double r, double x, double y, double s) {
    const double rx = 0.44 * s;
    const double ry = std::max((1 - 0.82 * std::abs(r)) * 0.44 * s, 0.05 * s);
    t.open("<ellipse").attr(" cx=\"", x).attr(" cy=\"", y).attr(" rx=\"", rx).attr(" ry=\"", ry);
    t.put(" transform=\"").turn(r >= 0 ? -45 : 45, x, y);
    t.put("\" fill=\"").color(correlation_color(r));
    t.put("\" fill-opacity=\"0.85\" stroke=\"#1e293b\" stroke-width=\"0.5\" data-idx=\"").index(index).put("\"/>");
}

// A wedge from twelve o'clock, clockwise by |r| of a turn; a full disc from 0.999.
void write_pie(CellText& t, std::int64_t index, double r, double x, double y, double s) {
    const double radius = 0.42 * s;
    const double f = std::min(std::abs(r), 1.0);
    if (f >= 0.999) {
        t.open("<circle").attr(" cx=\"", x).attr(" cy=\"", y).attr(" r=\"", radius);
        close_mark(t, correlation_color(r), "0.85", index);
        return;
    }
    t.put("<circle").attr(" cx=\"", x).attr(" cy=\"", y).attr(" r=\"", radius);
    t.put(" fill=\"none\" stroke=\"#cbd5e1\" stroke-width=\"1\"/>");
    const double theta = 2 * std::numbers::pi * f - std::numbers::pi / 2;
    t.open("<path").put(" data-idx=\"").index(index).put("\" d=\"M").num(x).put(",").num(y);
    t.put(" L").num(x + radius * std::cos(-std::numbers::pi / 2)).put(",").num(y - radius);
    t.put(" A").num(radius).put(",").num(radius).put(f > 0.5 ? " 0 1,1 " : " 0 0,1 ");
    t.num(x + radius * std::cos(theta)).put(",").num(y + radius * std::sin(theta));
    t.put(" Z\" fill=\"").color(correlation_color(r)).put("\" fill-opacity=\"0.85\"/>");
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

// The mark a shape word draws.
enum class Mark { Number, Pie, Square, Ellipse, Circle };

Mark mark_of(std::string_view shape) {
    if (shape == "number") return Mark::Number;
    if (shape == "pie") return Mark::Pie;
    if (shape == "square" || shape == "color") return Mark::Square;
    if (shape == "ellipse") return Mark::Ellipse;
    return Mark::Circle;
}

// The value in the dark grey, inked to read on `fill` (what the cell shows
// under it: the white card, or a square's colour over it).
void write_value_text(CellText& t, const CellPlace& p, const CellSize& s, double value,
                      std::uint32_t fill = 0xffffff) {
    t.put("<text class=\"tw-val\"").attr(" x=\"", p.text_x).attr(" y=\"", p.text_y);
    t.put(" text-anchor=\"middle\" font-family=\"Arial,sans-serif\"").attr(" font-size=\"", s.font_text);
    t.put(" fill=\"").color(kit::ink_on_fill(fill, 0x1e293b)).put("\">").value(value).put("</text>");
}

// `values_fit`: whether the values stand inside their cells; where they do
// not, a value is left to its cell's hover card, and a cell that shows only
// its value shows its colour instead.
void write_cell(CellText& t, Mark mark, std::int64_t index, bool show_values, double r, const CellPlace& p,
                const CellSize& s, bool values_fit = true) {
    if (std::isnan(r)) return;  // a correlation that could not be computed: a blank cell
    if (!values_fit) {
        show_values = false;
        if (mark == Mark::Number) mark = Mark::Square;
    }
    switch (mark) {
        case Mark::Number:
            write_value_text(t, p, s, r);
            return;
        case Mark::Pie:
            write_pie(t, index, r, p.x, p.y, s.size);
            break;
        case Mark::Square:
            write_square(t, index, r, p, s);
            break;
        case Mark::Ellipse:
            write_ellipse(t, index, r, p.x, p.y, s.size);
            break;
        case Mark::Circle:
            write_circle(t, index, r, p.x, p.y, s.size);
            break;
    }
    if (show_values)
        write_value_text(t, p, s, r,
                         mark == Mark::Square ? kit::blend_colour(correlation_color(r), 0.85, 0xffffff) : 0xffffff);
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
    const CellSize s(size);
    const ColumnTexts column(x, s);
    const RowTexts row(y, s);
    append_cell(page, [&](CellText& t) {
        write_value_text(t, {x, y, column.square, row.square, column.text, row.text}, s, value);
    });
}

void draw_cell(std::string& page, std::string_view shape, std::int64_t index, bool show_values, double r, double x,
               double y, double size) {
    const CellSize s(size);
    const ColumnTexts column(x, s);
    const RowTexts row(y, s);
    append_cell(page, [&](CellText& t) {
        write_cell(t, mark_of(shape), index, show_values, r, {x, y, column.square, row.square, column.text, row.text},
                   s);
    });
}

namespace {

// Whether the variables' names, written under the columns and beside the
// rows `cell` apart, may run into each other or out of the picture (a row
// name ends at the band's inner edge): the page then fits them.
bool names_crowd(std::span<const std::string> names, std::span<const double> column_x, double cell, double font,
                 double width) {
    if (tarn::common::names_crowd_down(names.size(), cell, font) ||
        tarn::common::centred_names_crowd(names, column_x, font, 0, width))
        return true;
    return std::ranges::any_of(names, [&](const std::string& name) {
        return tarn::common::name_overruns(name, ROW_NAME_END, font);
    });
}

// Whether every value of `matrix`, in the text a cell writes it with, fits
// inside a cell of `s` with room to spare: the widest texts are those of the
// largest and the smallest value.
bool values_fit(std::span<const double> matrix, const CellSize& s) {
    double lo = 0;
    double hi = 0;
    for (double v : matrix)
        if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    const double font = std::min(11.0, std::max(7.0, 0.28 * s.size));
    auto width = [&](double v) {
        std::string text;
        if (std::abs(v) >= 1e6)
            kit::put_f2_or_compact(text, v);
        else
            kit::put_fixed(text, v, 2);
        return tarn::common::name_width_bound(text, font);
    };
    return std::max(width(lo), width(hi)) + 2 <= s.side && 1.2 * font <= s.side;
}

}  // namespace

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
    // Scaled into a window narrower than the picture, whole.
    tarn::common::svg_open(page, spec.w, spec.h);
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

    const CellSize size(cell);
    std::vector<double> column_x(n);
    std::vector<ColumnTexts> columns;
    columns.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        column_x[j] = (static_cast<double>(j) + 0.5) * cell + LABEL_BAND;
        columns.emplace_back(column_x[j], size);
    }
    const Mark mark = mark_of(shape);
    const Mark mark2 = mark_of(shape2);
    const bool values_hidden = (spec.show_values || mark == Mark::Number || mark2 == Mark::Number) &&
                        !values_fit(std::span<const double>(spec.matrix).first(n * n), size);
    // A cell whose value is left to its card carries its names and value
    // for it, as the cards of marks without slots read them.
    std::vector<std::string> row_tips;
    std::vector<std::string> column_tips;
    if (values_hidden) {
        row_tips.resize(n);
        column_tips.resize(n);
        for (std::size_t m = 0; m < n; ++m) {
            row_tips[m] = " data-r=\"";
            kit::escape_xml(row_tips[m], spec.labels[m]);
            row_tips[m] += '"';
            column_tips[m] = " data-c=\"";
            kit::escape_xml(column_tips[m], spec.labels[m]);
            column_tips[m] += '"';
        }
    }
    tarn::common::MarkupWriter w(page);
    for (std::size_t i = 0; i < n; ++i) {
        const double y = (static_cast<double>(i) + 0.5) * cell + top;
        const RowTexts row(y, size);
        for (std::size_t j = 0; j < n; ++j) {
            if ((selected == Cells::Upper && j <= i) || (selected == Cells::Lower && j >= i) ||
                (selected == Cells::Mixed && j == i))
                continue;
            const std::size_t k = i * n + j;
            const Mark cell_mark = selected == Cells::Mixed && j < i ? mark2 : mark;
            std::size_t tip_bytes = 0;
            if (values_hidden && (spec.show_values || cell_mark == Mark::Number)) [[unlikely]]
                tip_bytes = 2 * (kit::F2_BYTES + 10 + row_tips[i].size() + column_tips[j].size());
            CellText t(w.room(CellText::ROOM + tip_bytes));
            if (tip_bytes > 0) t.with_tip(spec.matrix[k], row_tips[i], column_tips[j]);
            write_cell(t, cell_mark, static_cast<std::int64_t>(k), spec.show_values, spec.matrix[k],
                       {column_x[j], y, columns[j].square, row.square, columns[j].text, row.text}, size,
                       !values_hidden);
            w.keep(t.end());
        }
    }
    w.flush();

    const double font = std::min(10.5, std::max(7.5, 0.3 * cell));
    const double grid_bottom = top + count * cell;
    for (std::size_t m = 0; m < n; ++m) {
        const double middle = (static_cast<double>(m) + 0.5) * cell;
        text_open(page, ROW_NAME_END, top + middle + 3.5);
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
    if (cell > 0 && names_crowd(spec.labels, column_x, cell, font, width)) tarn::common::put_name_fit(page, ".tw-yt;.tw-xt");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hj));
    return page;
}

}  // namespace tarn::correlogram::common
