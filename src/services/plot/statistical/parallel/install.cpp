// Everything the parallel-coordinates family adds to the registries: its
// function-table body, its family word, its variant record, and a demo
// request and the parameter list of every variant.
#include "services/plot/statistical/parallel/build.h"
#include "services/plot/statistical/parallel/variant.h"
#include "services/records/installer.h"

namespace tarn::parallel {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"parallel", &ParallelVariant::keys_and_aliases, &ParallelVariant::default_key},
};

#define TARN_PARALLEL_CARS \
    R"(axes=["Speed","Power","Range","Cost"], series=[[80,65,70,40],[60,80,55,60],[40,70,90,75]], )" \
    R"(series_names=["A","B","C"])"

// The lineage request: nine design movements over twelve decades, each rising
// to one peak (the peaks, activities and build-ups of the movements are 1890
// 55 1, 1900 42 2, 1910 88 3, 1920 35 2, 1930 72 3, 1940 30 2, 1950 95 4,
// 1960 38 2, 1970 50 2).
#define TARN_PARALLEL_LINEAGE \
    R"(axes=["1880","1890","1900","1910","1920","1930","1940","1950","1960","1970","1980","1990"], )" \
    R"(series_names=["Art Nouveau","Arts and Crafts","Constructivism","Art Deco","Bauhaus","Surrealism",)" \
    R"("International Style","Pop Art","Psychedelic Art"], )" \
    R"(series=[[8.2,55.0,23.5,10.0,4.3,0,0,0,0,0,0,0],)" \
    R"([12.0,30.0,42.0,20.0,6.5,0,0,0,0,0,0,0],)" \
    R"([3.5,15.0,40.0,88.0,35.0,9.0,0,0,0,0,0,0],)" \
    R"([0,0,6.0,18.0,35.0,22.0,8.0,0,0,0,0,0],)" \
    R"([0,0,4.0,20.0,45.0,72.0,30.0,10.0,2.0,0,0,0],)" \
    R"([0,0,0,0,5.0,14.0,30.0,18.0,6.0,1.5,0,0],)" \
    R"([0,0,0,3.0,12.0,38.0,70.0,95.0,60.0,28.0,9.0,2.0],)" \
    R"([0,0,0,0,0,0,7.0,20.0,38.0,24.0,9.0,3.0],)" \
    R"([0,0,0,0,0,0,0,8.0,26.0,50.0,21.0,6.0]], )" \
    R"(palette=[14037868,1867478,3650125,16097024,7358696,829048,15227148,11419337,1087661], )" \
    R"(variant="lineage", height=680)"

// The chronicle request: fifteen categories over ten years, 128 items (the
// yearly totals are 8, 27, 6, 19, 10, 17, 11, 3, 13 and 14).
#define TARN_PARALLEL_CHRONICLE \
    R"(axes=["2000","2001","2002","2003","2004","2005","2006","2007","2008","2009"], )" \
    R"(series_names=["Paradigm","Society","Finance","Politics","Ecology","Technology","Media","Web",)" \
    R"("Industrial Design","Architecture","Art","Fashion","Personae","Brands","Tragedy"], )" \
    R"(series=[[2,4,1,2,0,1,0,0,1,0],[0,4,0,2,2,0,1,0,2,1],[0,1,0,3,0,0,1,0,2,0],[2,3,0,1,1,2,1,0,0,0],)" \
    R"([0,0,0,2,0,1,1,1,0,0],[4,2,0,0,1,2,1,0,1,3],[0,4,0,2,0,1,0,0,2,0],[0,0,0,0,0,3,1,1,1,1],)" \
    R"([0,3,0,3,1,1,1,0,1,1],[0,2,3,1,3,2,1,0,1,2],[0,1,2,1,1,1,0,0,0,1],[0,0,0,0,1,0,1,1,0,1],)" \
    R"([0,0,0,0,0,2,1,0,1,2],[0,2,0,2,0,0,0,0,0,1],[0,1,0,0,0,1,1,0,1,1]], )" \
    R"(palette=[14037868,1867478,3650125,16097024,7358696,829048,15227148,11419337,1087661,4804695,7649302,)" \
    R"(15744574,4350955,16429061,1226886], variant="chronicle", height=640)"

constexpr records::DemoRow DEMOS[] = {
    {"parallel", "arc", TARN_PARALLEL_CARS},
    {"parallel", "basic", TARN_PARALLEL_CARS},
    {"parallel", "categorical", TARN_PARALLEL_CARS},
    {"parallel", "chronicle", TARN_PARALLEL_CHRONICLE},
    {"parallel", "density", TARN_PARALLEL_CARS},
    {"parallel", "highlight", TARN_PARALLEL_CARS},
    {"parallel", "lineage", TARN_PARALLEL_LINEAGE},
    {"parallel", "ribbon", TARN_PARALLEL_CARS},
    {"parallel", "smooth", TARN_PARALLEL_CARS},
};

#undef TARN_PARALLEL_CARS
#undef TARN_PARALLEL_LINEAGE
#undef TARN_PARALLEL_CHRONICLE

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names FRAME[] = {"series", "series_names", "axes", "title", "theme", "w", "h", "hj", "pal"};
constexpr Names CATEGORICAL[] = {"category_indices", "series", "series_names", "axes", "title", "theme", "w", "h",
    "hj", "pal"};
constexpr Names HIGHLIGHT[] = {"series", "series_names", "axes", "highlight_index", "title", "theme", "w", "h", "hj",
    "pal"};
constexpr Names OWN_SLOTS[] = {"series_names", "series", "axes", "title", "theme", "w", "h", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"parallel", "arc", FRAME},
    {"parallel", "basic", FRAME},
    {"parallel", "categorical", CATEGORICAL},
    {"parallel", "chronicle", OWN_SLOTS},
    {"parallel", "density", FRAME},
    {"parallel", "highlight", HIGHLIGHT},
    {"parallel", "lineage", OWN_SLOTS},
    {"parallel", "ribbon", FRAME},
    {"parallel", "smooth", FRAME},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_parallel", &build);
    in.word("parallel", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::parallel
