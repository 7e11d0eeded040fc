// Everything the dendrogram family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every form.
#include <string_view>

#include "services/plot/statistical/dendrogram/build.h"
#include "services/plot/statistical/dendrogram/variant.h"
#include "services/records/installer.h"

namespace tarn::dendrogram {

namespace {

#include "services/plot/statistical/dendrogram/demo_rows.inc"

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"dendrogram", &DendrogramVariant::keys_and_aliases, &DendrogramVariant::default_key},
};

// Nine points in three tight groups, about (1, 1), (5, 5) and (1, 5).
#define TARN_DENDRO_NINE                                                                     \
    R"(labels=["A1","A2","A3","B1","B2","B3","C1","C2","C3"], )"                             \
    R"(matrix=[[1.0,1.1],[1.2,0.9],[0.9,1.0],[5.0,5.1],[5.2,4.9],[4.9,5.0],[1.0,5.1],[1.1,4.9],[0.9,5.0]])"

constexpr records::DemoRow DEMOS[] = {
    {"dendrogram", "bloom", BLOOM_DEMO},
    {"dendrogram", "compact", TARN_DENDRO_NINE R"(, variant="compact")"},
    {"dendrogram", "elegant", TARN_DENDRO_NINE R"(, variant="elegant")"},
    {"dendrogram", "genealogy", GENEALOGY_DEMO},
    {"dendrogram", "horizontal", TARN_DENDRO_NINE R"(, variant="horizontal")"},
    {"dendrogram", "radial",
     R"(labels=["A1","A2","A3","B1","B2","B3","C1","C2","C3","D1","D2","D3"], )"
     R"(matrix=[[1.0,1.1],[1.2,0.9],[0.9,1.0],[5.0,5.1],[5.2,4.9],[4.9,5.0],[1.0,5.1],[1.1,4.9],[0.9,5.0],)"
     R"([5.0,1.1],[5.1,0.9],[4.9,1.0]], variant="radial")"},
    {"dendrogram", "triangular", TARN_DENDRO_NINE R"(, variant="triangular")"},
    {"dendrogram", "vertical", TARN_DENDRO_NINE},
};

#undef TARN_DENDRO_NINE

// The fields of the render input each form reads. Short names stand for
// request keys of the Python layer: w and h (width, height), hj (hover_json),
// pal (palette), clusters (k).
using Names = std::string_view;
constexpr Names ELBOW[] = {"pal", "matrix", "labels", "clusters", "parents", "title", "w", "h", "stroke_width",
    "show_values", "hj"};
constexpr Names OTHERS[] = {"w", "h", "stroke_width", "show_values", "hj", "pal", "matrix", "labels", "clusters",
    "parents", "title"};

constexpr records::ParamRow PARAMS[] = {
    {"dendrogram", "bloom", OTHERS},
    {"dendrogram", "compact", ELBOW},
    {"dendrogram", "elegant", OTHERS},
    {"dendrogram", "genealogy", OTHERS},
    {"dendrogram", "horizontal", ELBOW},
    {"dendrogram", "radial", OTHERS},
    {"dendrogram", "triangular", OTHERS},
    {"dendrogram", "vertical", ELBOW},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_dendrogram", &build);
    in.word("dendrogram", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::dendrogram
