// Everything the lollipop family adds to the registries: its function-table
// body, its family word, its variant record, a demo request per variant and
// the parameter list.
#include "services/plot/statistical/lollipop/build.h"
#include "services/plot/statistical/lollipop/variant.h"
#include "services/records/installer.h"

namespace tarn::lollipop {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"lollipop", &LollipopVariant::keys_and_aliases, &LollipopVariant::default_key},
};

constexpr records::DemoRow DEMOS[] = {
    {"lollipop", "basic",
     R"(labels=["Alpha","Beta","Gamma","Delta","Epsilon"], values=[24,38,17,42,29])"},
    {"lollipop", "circular",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"], )"
     R"(values=[42,48,61,75,88,96,102,99,83,67,51,45], variant="circular")"},
    {"lollipop", "cleveland",
     R"(labels=["Norway","Denmark","Finland","Sweden","Iceland","Estonia"], )"
     R"(values=[82.4,80.1,78.9,77.5,76.2,71.8], variant="cleveland", show_values=True)"},
    {"lollipop", "conditional_color",
     R"(labels=["Q1","Q2","Q3","Q4","Q5","Q6","Q7"], values=[12,-8,5,-3,18,-11,7], )"
     R"(variant="conditional_color")"},
    {"lollipop", "custom",
     R"(labels=["Rust","Go","Python","Java","C++","Kotlin"], values=[87,71,66,52,49,45], variant="custom")"},
    {"lollipop", "diverging",
     R"(labels=["Mon","Tue","Wed","Thu","Fri","Sat","Sun"], values=[31,27,35,22,40,44,25], )"
     R"(variant="diverging", show_values=True, y_label="visits")"},
    {"lollipop", "duel",
     R"(labels=["1998","1998","2002","2006","2006","2006","2010","2014","2018","2022"], )"
     R"(values=[12,67,44,5,38,81,29,90,17,56], )"
     R"(color_groups=["Home","Away","Home","Away","Home","Home","Away","Home","Away","Home"], )"
     R"(variant="duel", width=1100, height=1100, title="Every goal of the derby")"},
    {"lollipop", "office",
     R"(labels=["Ana","Ben","Cleo","Dev","Eli","Fay","Gus","Hal","Ivy"], )"
     R"(values=[42,37,51,29,33,46,40,25,38], )"
     R"(color_groups=["Sales","Sales","Sales","Support","Support","Support","R&D","R&D","R&D"], )"
     R"(variant="office", title="Tickets closed")"},
    {"lollipop", "trend",
     R"(labels=["W1","W2","W3","W4","W5","W6","W7","W8","W9","W10"], )"
     R"(values=[14,18,15,22,27,24,31,36,33,41], variant="trend")"},
};

// Every field of the render input that the request fills, in the record's
// order, by its parameter name. Short names stand for request keys of the
// Python layer: yl (y_label), srt (sort_order), hj (hover_json), pal
// (palette), w and h (width, height), grid (gridlines); color_groups fills
// the groups and color_hex the colour.
using Names = std::string_view;
constexpr Names LOLLIPOP_PARAMS[] = {"title", "yl", "srt", "hj", "labels", "values", "color_groups", "pal", "w",
                                     "h", "color_hex", "variant", "grid", "show_values"};

constexpr records::ParamRow PARAMS[] = {
    {"lollipop", "basic", LOLLIPOP_PARAMS},
    {"lollipop", "circular", LOLLIPOP_PARAMS},
    {"lollipop", "cleveland", LOLLIPOP_PARAMS},
    {"lollipop", "conditional_color", LOLLIPOP_PARAMS},
    {"lollipop", "custom", LOLLIPOP_PARAMS},
    {"lollipop", "diverging", LOLLIPOP_PARAMS},
    {"lollipop", "duel", LOLLIPOP_PARAMS},
    {"lollipop", "office", LOLLIPOP_PARAMS},
    {"lollipop", "trend", LOLLIPOP_PARAMS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_lollipop_chart", &build);
    in.word("lollipop", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::lollipop
