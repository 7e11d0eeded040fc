#include "services/plot/statistical/candlestick/native.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/canvas_points/pack_slots.h"
#include "services/plot/canvas_points/page_frame.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::candlestick {
namespace {

using records::Run;

constexpr std::int64_t LEFT = canvas_points::PLOT_LEFT;
constexpr std::int64_t TOP = canvas_points::PLOT_TOP;

constexpr std::string_view WICK_HEAD = R"(<line class="wick" x1=")";
constexpr std::string_view WICK_MID = R"(" x2=")";
constexpr std::string_view WICK_TAIL = R"(" y1="0" y2="0" stroke="#999"/><rect class="body" x=")";
constexpr std::string_view BODY_MID = R"(" y="0" width=")";

// The script's text apart from the numbers and the data, in its order.
constexpr std::string_view SCRIPT_FIND = "<script>(function(){var svg=document.getElementById('twohlcsvg";
constexpr std::string_view SCRIPT_SCALE =
    "');var WICKS=svg.querySelectorAll('line.wick'),BODIES=svg.querySelectorAll('rect.body');var padT=36,axisPx=";
constexpr std::string_view SCRIPT_PAINT =
    ";function toY(v){return padT+(axisPx-v);}"
    "function paint(k,o,h,l,c){var w=WICKS[k],b=BODIES[k];if(!w||!b)return;"
    "w.setAttribute('y1',toY(h));w.setAttribute('y2',toY(l));"
    "var yo=toY(o),yc=toY(c),top=Math.min(yo,yc),bot=Math.max(yo,yc);"
    "b.setAttribute('y',top);b.setAttribute('height',Math.max(1,bot-top));"
    "b.setAttribute('fill',c>=o?'#26a69a':'#ef5350');}";
constexpr std::string_view SCRIPT_DATA = "var V=b64('";
constexpr std::string_view SCRIPT_HOOK =
    "');for(var i=0;i<WICKS.length;i++)paint(i,V[4*i],V[4*i+1],V[4*i+2],V[4*i+3]);window['tw_apply_";
constexpr std::string_view SCRIPT_END =
    "']=function(idx,vals){for(var i=0;i<idx.length;i++)paint(idx[i],vals[4*i],vals[4*i+1],vals[4*i+2],"
    "vals[4*i+3]);};})();</script>";

// Lowest and highest value of the four runs in full; 0 and 0 when either is
// not finite (an infinite value, or no number at all).
simd_ops::MinMax value_range(Run open, Run high, Run low, Run close) {
    double lo = INFINITY;
    double hi = -INFINITY;
    for (Run run : {open, high, low, close}) {
        const simd_ops::MinMax mm = simd_ops::find_minmax(run);
        lo = std::min(lo, mm.min);
        hi = std::max(hi, mm.max);
    }
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {0.0, 0.0};
    return {lo, hi};
}

std::size_t f2_size(double v) {
    char digits[kit::F2_BYTES];
    return static_cast<std::size_t>(kit::write_f2(digits, v) - digits);
}

// The candles' markup: one wick and one body each, whose only numbers are the
// candle centre (twice), the body's left edge and the body width shared by all.
// Every number is positive and below the plot's right edge plus a slot, so the
// widest candle is known before any is written.
struct CandleMarkup {
    std::size_t n;
    double slot;
    std::string tail;       // from the body's y to its end, with the width
    std::size_t most_each;  // bytes of the widest candle
    std::size_t most() const { return kit::sat_add_u64(kit::sat_mul_u64(n, most_each), kit::F2_BYTES); }
};

CandleMarkup candle_markup(std::size_t n, double slot) {
    CandleMarkup m{n, slot, std::string(BODY_MID), 0};
    kit::put_f2(m.tail, std::max(0.7 * slot, 1.0));
    m.tail += R"(" height="0" fill="#999"/>)";
    const std::size_t widest = f2_size(static_cast<double>(n) * slot + static_cast<double>(LEFT) + slot);
    m.most_each = WICK_HEAD.size() + WICK_MID.size() + WICK_TAIL.size() + m.tail.size() + 3 * widest;
    return m;
}

// Writes the candles into the page through the bulk writer: the page's own
// buffer is reserved beforehand and filled by appends, never zeroed first.
void put_candles(std::string& page, const CandleMarkup& m) {
    tarn::common::MarkupWriter w(page);
    for (std::size_t i = 0; i < m.n; ++i) {
        const double cx = (static_cast<double>(i) + 0.5) * m.slot + static_cast<double>(LEFT);
        char* at = w.room(m.most_each + kit::F2_BYTES);
        at = tarn::common::put(at, WICK_HEAD);
        const char* cx_text = at;
        at = kit::write_f2(at, cx);
        const std::size_t cx_size = static_cast<std::size_t>(at - cx_text);
        at = tarn::common::put(at, WICK_MID);
        at = tarn::common::put(at, std::string_view(cx_text, cx_size));
        at = tarn::common::put(at, WICK_TAIL);
        at = kit::write_f2(at, cx - 0.35 * m.slot);
        w.keep(tarn::common::put(at, m.tail));
    }
    w.flush();
}

// Bytes of the shell's closing half with the longest page number.
std::size_t suffix_most() {
    static const std::size_t most = [] {
        std::string s;
        hover::html_suffix(s, ~std::uint64_t{0}, "[]");
        return s.size();
    }();
    return most;
}

// Bytes of everything but the shell's opening half, the candles and the data:
// the picture's opening (its title escaped at most six bytes a byte), the axis
// line, the script's fixed text with its numbers, and the shell's closing half.
std::size_t fixed_most(std::string_view title) {
    constexpr std::size_t NUMBERS = 6 * 20;
    return 512 + 6 * title.size() + SCRIPT_FIND.size() + SCRIPT_SCALE.size() + SCRIPT_PAINT.size() +
           canvas_points::B64_DECODER.size() + SCRIPT_DATA.size() + SCRIPT_HOOK.size() + SCRIPT_END.size() + NUMBERS +
           suffix_most();
}

}  // namespace

std::string pack_candles(Run open, Run high, Run low, Run close, double lo, double range, std::int64_t plot_h) {
    const std::size_t n = std::min({open.size(), high.size(), low.size(), close.size()});
    const double pixels = static_cast<double>(plot_h);
    std::string bytes(n * 8, '\0');
    char* out = bytes.data();
    canvas_points::for_pack_slots(n, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            char* at = out + 8 * i;
            canvas_points::put_i16(at, kit::sat_i16(((open[i] - lo) * pixels) / range));
            canvas_points::put_i16(at + 2, kit::sat_i16(((high[i] - lo) * pixels) / range));
            canvas_points::put_i16(at + 4, kit::sat_i16(((low[i] - lo) * pixels) / range));
            canvas_points::put_i16(at + 6, kit::sat_i16(((close[i] - lo) * pixels) / range));
        }
    });
    return bytes;
}

std::string render_candlestick_family_native(std::string_view title, records::Texts, Run open, Run high, Run low,
                                             Run close, const records::NativeChartOpts& opts) {
    const std::size_t n = std::min({open.size(), high.size(), low.size(), close.size()});
    const std::int64_t plot_w = canvas_points::plot_side(opts.width, 76);
    const std::int64_t plot_h = canvas_points::plot_side(opts.height, 84);
    const double slot = static_cast<double>(plot_w) / static_cast<double>(std::max<std::size_t>(n, 1));
    const simd_ops::MinMax mm = value_range(open, high, low, close);
    const std::string packed = canvas_points::b64_encode(
        pack_candles(open, high, low, close, mm.min, canvas_points::range_at_least(mm.max - mm.min, 1e-12), plot_h));
    const std::uint64_t id = hover::next_chart_id();

    const CandleMarkup candles = candle_markup(n, slot);
    std::string page;
    hover::html_prefix(page, title, id);
    // Room for the rest, so that the page is written once.
    page.reserve(kit::sat_add_u64(kit::sat_add_u64(page.size() + fixed_most(title), packed.size()), candles.most()));
    common::svg_canvas_open(page, "twohlcsvg", id, opts.width, opts.height, title);
    page += R"(<line x1="56" x2=")";
    kit::put_int(page, plot_w + LEFT);
    page += R"(" y1=")";
    kit::put_int(page, plot_h + TOP);
    page += R"(" y2=")";
    kit::put_int(page, plot_h + TOP);
    page += R"(" stroke="#64748b"/><g>)";
    put_candles(page, candles);
    page += "</g></svg>";
    page += SCRIPT_FIND;
    kit::put_uint(page, id);
    page += SCRIPT_SCALE;
    kit::put_int(page, plot_h);
    page += SCRIPT_PAINT;
    page += canvas_points::B64_DECODER;
    page += SCRIPT_DATA;
    page += packed;
    page += SCRIPT_HOOK;
    kit::put_uint(page, id);
    page += SCRIPT_END;
    hover::html_suffix(page, id, "[]");
    return page;
}

}  // namespace tarn::candlestick
