// Everything the histogram family adds to the registries: its function-table
// body, its two family words, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/histogram/build.h"
#include "services/plot/statistical/histogram/variant.h"
#include "services/records/installer.h"

namespace tarn::histogram {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"histogram", &HistogramVariant::keys_and_aliases, &HistogramVariant::default_key},
};

// Adjacent raw literals are joined at compile time, so this expands to one string that holds the
// whole values list. It ends at the closing bracket with no comma, which is why the tails in DEMOS
// start with a comma.
#define TARN_HISTOGRAM_LATENCIES                                                                          \
  R"(values=[12.1,14.3,15.2,15.9,16.4,17.0,17.3,17.8,18.2,18.6,19.0,19.3,19.7,20.1,20.4,20.8,21.2,21.5,)" \
  R"(21.9,22.4,22.8,23.3,23.9,24.6,25.4,26.3,27.5,29.0,31.2,34.8])"

// The two lists are matched by position, so they must stay equally long: 30 values against 17
// times North and 13 times South. When a value is added or removed, its group name has to go with
// it.
#define TARN_HISTOGRAM_TWO_SITES                                                                          \
  R"(values=[41,44,46,47,49,50,51,52,53,53,54,55,56,57,58,60,62,48,52,55,58,61,63,64,66,67,69,70,72,75], )" \
  R"(color_groups=["North","North","North","North","North","North","North","North","North","North",)"    \
  R"("North","North","North","North","North","North","North","South","South","South","South","South",)"  \
  R"("South","South","South","South","South","South","South","South"])"

// A row holds the family, the variant key and the argument text of the request. The macros are
// expanded while this array is compiled, so they can be undefined right after it.
constexpr records::DemoRow DEMOS[] = {
    {"histogram", "basic", TARN_HISTOGRAM_LATENCIES R"(, x_label="Latency in ms", show_counts=True)"},
    {"histogram", "cumulative", TARN_HISTOGRAM_LATENCIES R"(, x_label="Latency in ms")"},
    {"histogram", "horizontal", TARN_HISTOGRAM_LATENCIES R"(, y_label="Latency in ms", show_counts=True)"},
    {"histogram", "normalized", TARN_HISTOGRAM_LATENCIES R"(, bins=8, x_label="Latency in ms")"},
    {"histogram", "overlay", TARN_HISTOGRAM_TWO_SITES R"(, bins=8, x_label="Orders")"},
    {"histogram", "stacked", TARN_HISTOGRAM_TWO_SITES R"(, bins=8, x_label="Orders")"},
    {"histogram", "step", TARN_HISTOGRAM_LATENCIES R"(, stroke_width=2, x_label="Latency in ms")"},
};

#undef TARN_HISTOGRAM_LATENCIES
#undef TARN_HISTOGRAM_TWO_SITES

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), pal (palette) and grid (gridlines).
using Names = std::string_view;
// The one list with srt. It also takes the keys of a second series, which it shares with OVERLAY.
constexpr Names BASIC[] = {"values", "title", "bins", "color_hex", "pal", "gap", "w", "h", "xl", "yl",
    "grid", "show_counts", "srt", "hj", "orientation", "theme", "overlay", "overlay_color_hex",
    "series_names"};
// No orientation key here, since the direction is fixed by the variant itself.
constexpr Names HORIZONTAL[] = {"values", "title", "bins", "color_hex", "pal", "gap", "w", "h", "xl",
    "yl", "grid", "show_counts", "hj", "theme"};
constexpr Names NORMALIZED[] = {"values", "title", "bins", "color_hex", "pal", "gap", "w", "h", "xl",
    "yl", "grid", "hj", "orientation", "theme"};
// Takes neither gap nor show_counts.
constexpr Names CUMULATIVE[] = {"values", "title", "bins", "color_hex", "pal", "w", "h", "xl", "yl",
    "grid", "hj", "orientation", "theme"};
// There is no color_hex because the segments are coloured from the palette, by group number.
constexpr Names STACKED[] = {"values", "color_groups", "title", "bins", "pal", "gap", "w", "h", "xl",
    "yl", "grid", "hj", "orientation", "theme"};
// Both ways to give several series are listed. When a request carries both, the renderer takes
// color_groups and leaves overlay unread.
constexpr Names OVERLAY[] = {"values", "color_groups", "overlay", "series_names", "title", "bins",
    "color_hex", "overlay_color_hex", "pal", "gap", "w", "h", "xl", "yl", "grid", "hj", "orientation",
    "theme"};
// stroke_width takes the place of gap: the staircase is one outline, with no bars to set apart.
constexpr Names STEP[] = {"values", "title", "bins", "color_hex", "pal", "stroke_width", "w", "h", "xl",
    "yl", "grid", "hj", "orientation", "theme"};

// The variant keys are the same seven as in DEMOS and in the variant table. A new variant needs a
// row in each of them.
constexpr records::ParamRow PARAMS[] = {
    {"histogram", "basic", BASIC},
    {"histogram", "cumulative", CUMULATIVE},
    {"histogram", "horizontal", HORIZONTAL},
    {"histogram", "normalized", NORMALIZED},
    {"histogram", "overlay", OVERLAY},
    {"histogram", "stacked", STACKED},
    {"histogram", "step", STEP},
};

// clang-format on

}  // namespace

// The function name and both family words lead to the same build entry, so a change there reaches
// all three. The tables handed over are constants with static storage, so they stay valid after
// this call returns.
void install(records::Installer& in) {
    in.function("build_histogram", &build);
    in.word("hist", &build);
    in.word("histogram", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::histogram
