// Everything the orbit chart adds to the registries: its function-table body,
// its family word, its variant record, and a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/orbita/build.h"
#include "services/plot/statistical/orbita/variant.h"
#include "services/records/installer.h"

namespace tarn::orbita {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"orbita", &OrbitaVariant::keys_and_aliases, &OrbitaVariant::default_key},
};

// Three years of four quarters.
#define TARN_ORBITA_YEARS                                                                       \
    R"(series_names=["2021","2022","2023"], labels=["Q1","Q2","Q3","Q4"], )"                    \
    R"(matrix=[[0.4,0.7,0.5,0.8],[0.6,0.3,0.9,0.5],[0.8,0.6,0.4,0.7]])"

constexpr records::DemoRow DEMOS[] = {
    {"orbita", "basic", TARN_ORBITA_YEARS R"(, variant="basic")"},
    {"orbita", "bubble", TARN_ORBITA_YEARS R"(, variant="bubble")"},
    {"orbita", "classic", TARN_ORBITA_YEARS},
    {"orbita", "delta", TARN_ORBITA_YEARS R"(, variant="delta")"},
    {"orbita", "glow", TARN_ORBITA_YEARS R"(, variant="glow")"},
    {"orbita", "minimal", TARN_ORBITA_YEARS R"(, variant="minimal")"},
    {"orbita", "trail", TARN_ORBITA_YEARS R"(, variant="trail")"},
};

#undef TARN_ORBITA_YEARS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names ORBITA[] = {"series_names", "labels", "matrix", "title", "w", "h", "hj", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"orbita", "basic", ORBITA},
    {"orbita", "bubble", ORBITA},
    {"orbita", "classic", ORBITA},
    {"orbita", "delta", ORBITA},
    {"orbita", "glow", ORBITA},
    {"orbita", "minimal", ORBITA},
    {"orbita", "trail", ORBITA},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_orbita", &build);
    in.word("orbita", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::orbita
