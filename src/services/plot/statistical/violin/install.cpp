// Everything the violin family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant (and of "with_box", the default's alias).
#include "services/plot/statistical/violin/build.h"
#include "services/plot/statistical/violin/variant.h"
#include "services/records/installer.h"

namespace tarn::violin {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"violin", &ViolinVariant::keys_and_aliases, &ViolinVariant::default_key},
};

#define TARN_VIOLIN_THREE_GROUPS                                                        \
  R"(labels=["A","A","A","A","A","A","A","A","B","B","B","B","B","B","B","B","C","C","C","C","C","C","C","C"], )" \
  R"(values=[4.1,4.8,5.2,5.5,5.9,6.3,6.8,7.6,5.9,6.4,6.6,7.1,7.3,7.8,8.2,8.9,3.2,3.9,4.4,4.6,5.1,5.3,6.0,7.4])"

constexpr records::DemoRow DEMOS[] = {
    {"violin", "basic",
     R"(labels=["Setosa","Setosa","Setosa","Setosa","Setosa","Setosa","Versicolor","Versicolor",)"
     R"("Versicolor","Versicolor","Versicolor","Versicolor"], values=[5.1,4.9,4.7,4.6,5.0,5.4,7.0,6.4,6.9,5.5,6.5,5.7])"},
    {"violin", "box", TARN_VIOLIN_THREE_GROUPS},
    {"violin", "half", TARN_VIOLIN_THREE_GROUPS R"(, y_label="Score")"},
    {"violin", "horizontal", TARN_VIOLIN_THREE_GROUPS R"(, x_label="Score")"},
    {"violin", "mean", TARN_VIOLIN_THREE_GROUPS},
    {"violin", "points", TARN_VIOLIN_THREE_GROUPS R"(, jitter=0.6)"},
    {"violin", "quartile", TARN_VIOLIN_THREE_GROUPS},
    {"violin", "split",
     R"(labels=["Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Dinner","Dinner","Dinner","Dinner",)"
     R"("Dinner","Dinner"], values=[12.5,14.0,15.2,16.8,18.1,21.0,17.4,19.9,22.3,24.0,26.5,31.2])"},
    {"violin", "strip", TARN_VIOLIN_THREE_GROUPS R"(, jitter=0.8)"},
    {"violin", "with_box", TARN_VIOLIN_THREE_GROUPS R"(, title="Scores by class")"},
};

#undef TARN_VIOLIN_THREE_GROUPS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), pal (palette) and grid (gridlines).
using Names = std::string_view;
constexpr Names UPRIGHT[] = {"labels", "values", "title", "w", "h", "hj", "xl", "yl", "srt",
    "pal", "grid", "orientation", "bandwidth", "fill_opacity_real", "box_stroke_width"};
constexpr Names WITH_POINTS[] = {"labels", "values", "title", "w", "h", "hj", "xl", "yl", "srt",
    "pal", "grid", "orientation", "bandwidth", "fill_opacity_real", "box_stroke_width", "jitter"};
constexpr Names HORIZONTAL[] = {"labels", "values", "title", "w", "h", "hj", "xl", "yl", "srt",
    "pal", "grid", "bandwidth", "fill_opacity_real", "box_stroke_width"};

constexpr records::ParamRow PARAMS[] = {
    {"violin", "basic", UPRIGHT},
    {"violin", "box", UPRIGHT},
    {"violin", "half", UPRIGHT},
    {"violin", "horizontal", HORIZONTAL},
    {"violin", "mean", UPRIGHT},
    {"violin", "points", WITH_POINTS},
    {"violin", "quartile", UPRIGHT},
    {"violin", "split", UPRIGHT},
    {"violin", "strip", WITH_POINTS},
    {"violin", "with_box", UPRIGHT},
};

// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_violin", &build);
    in.word("violin", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::violin
