// Everything the correlogram family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/correlogram/build.h"
#include "services/plot/statistical/correlogram/variant.h"
#include "services/records/installer.h"

namespace tarn::correlogram {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"correlogram", &CorrelogramVariant::keys_and_aliases, &CorrelogramVariant::default_key},
};

#define CARS_LABELS R"(labels=["mpg","cyl","disp","hp","wt","qsec"], )"
#define CARS_MATRIX                                                                    \
    R"(matrix=[[1,-0.85,-0.85,-0.78,-0.87,0.42],[-0.85,1,0.9,0.83,0.78,-0.59],)"       \
    R"([-0.85,0.9,1,0.79,0.89,-0.43],[-0.78,0.83,0.79,1,0.66,-0.71],)"                 \
    R"([-0.87,0.78,0.89,0.66,1,-0.17],[0.42,-0.59,-0.43,-0.71,-0.17,1]])"

constexpr records::DemoRow DEMOS[] = {
    {"correlogram", "circle", CARS_LABELS CARS_MATRIX},
    {"correlogram", "circle_legend", CARS_LABELS CARS_MATRIX R"(, variant="circle_legend")"},
    {"correlogram", "ellipse", CARS_LABELS CARS_MATRIX R"(, variant="ellipse")"},
    {"correlogram", "heatmap", CARS_LABELS CARS_MATRIX R"(, show_values=True, variant="heatmap")"},
    {"correlogram", "mixed", CARS_LABELS CARS_MATRIX R"(, variant="mixed")"},
    {"correlogram", "pie_square", CARS_LABELS CARS_MATRIX R"(, variant="pie_square")"},
    {"correlogram", "text", CARS_LABELS CARS_MATRIX R"(, variant="text")"},
};

#undef CARS_LABELS
#undef CARS_MATRIX

// Every request key a variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json).
using Names = std::string_view;
constexpr Names CIRCLE[] = {"labels", "matrix", "title", "variant", "cell_shape", "cell_shape2", "layout",
                            "show_values", "w", "h", "hj"};
constexpr Names FIXED[] = {"labels", "matrix", "title", "variant", "show_values", "w", "h", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"correlogram", "circle", CIRCLE},
    {"correlogram", "circle_legend", FIXED},
    {"correlogram", "ellipse", FIXED},
    {"correlogram", "heatmap", FIXED},
    {"correlogram", "mixed", FIXED},
    {"correlogram", "pie_square", FIXED},
    {"correlogram", "text", FIXED},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_correlogram", &build);
    in.word("correlogram", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::correlogram
