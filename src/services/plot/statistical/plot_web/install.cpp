// Everything the web plot adds to the registries: its function-table body,
// its family word, its variant record, and a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/plot_web/build.h"
#include "services/plot/statistical/plot_web/variant.h"
#include "services/records/installer.h"

namespace tarn::plot_web {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"plot_web", &PlotWebVariant::keys_and_aliases, &PlotWebVariant::default_key},
};

// Ten services of three teams: latency (ms), load (%) and traffic.
#define TARN_PLOT_WEB_SERVICES                                                                        \
    R"(x=[12,25,40,55,70,85,33,61,18,47], y=[18,42,28,55,38,72,64,21,49,33], )"                      \
    R"(labels=["auth","cart","search","pay","media","feed","mail","geo","chat","ads"], )"             \
    R"(categories=["core","core","edge","edge","data_plane","data_plane","core","edge","data_plane","core"], )" \
    R"(sizes=[3,8,5,9,2,7,4,6,5,3], x_label="Latency ms", y_label="Load %", z_label="Traffic")"

constexpr records::DemoRow DEMOS[] = {
    {"plot_web", "radial", TARN_PLOT_WEB_SERVICES R"(, variant="radial")"},
    {"plot_web", "scatter", TARN_PLOT_WEB_SERVICES},
};

#undef TARN_PLOT_WEB_SERVICES

// Every request key each variant reads; "groups" is the catalogue's word for
// the grouping that `categories` or `color_groups` gives. Short names stand
// for request keys of the Python layer: w and h (width, height), pal (palette).
using Names = std::string_view;
constexpr Names PLOT_WEB[] = {"x", "y", "labels", "groups", "categories", "color_groups", "sizes", "size",
                              "x_label", "y_label", "z_label", "min_size", "max_size", "log_scale", "title",
                              "w", "h", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"plot_web", "radial", PLOT_WEB},
    {"plot_web", "scatter", PLOT_WEB},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_plot_web", &build);
    in.word("plot_web", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::plot_web
