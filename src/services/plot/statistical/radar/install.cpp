// Everything the radar family adds to the registries: its function-table
// body, its family words, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/radar/build.h"
#include "services/plot/statistical/radar/variant.h"
#include "services/records/installer.h"

namespace tarn::radar {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"radar", &RadarVariant::keys_and_aliases, &RadarVariant::default_key},
};

#define TARN_RADAR_PLAYERS \
    R"(axes=["Pace","Shooting","Passing","Dribbling","Defending","Physical"], )" \
    R"(series=[[88,79,72,85,40,70],[65,60,84,78,80,82],[74,88,66,70,55,90]], )" \
    R"(series_names=["Winger","Midfielder","Striker"])"

constexpr records::DemoRow DEMOS[] = {
    {"radar", "band",
     R"(axes=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug"], )"
     R"(series=[[42,45,50,58,63,70,72,68],[55,60,66,74,80,88,92,86],[30,35,38,44,50,56,60,57],[40,46,50,58,64,70,76,71]], )"
     R"(series_names=["Sales low","Sales high","Costs low","Costs high"])"},
    {"radar", "basic", TARN_RADAR_PLAYERS},
    {"radar", "dashed", TARN_RADAR_PLAYERS},
    {"radar", "filled", TARN_RADAR_PLAYERS},
    {"radar", "lines", TARN_RADAR_PLAYERS},
    {"radar", "markers", TARN_RADAR_PLAYERS},
    {"radar", "petal",
     R"(axes=["Energy","Water","Waste","Transport","Food","Housing"], )"
     R"(series=[[7.5,6.0,4.5,8.0,5.5,6.5],[5.0,8.5,6.0,4.0,7.0,5.5]], )"
     R"(series_names=["Current","Target"], title="Footprint by sector")"},
    {"radar", "polar_bar", TARN_RADAR_PLAYERS},
    {"radar", "stacked", TARN_RADAR_PLAYERS},
};

#undef TARN_RADAR_PLAYERS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names POLYGON[] = {"axes", "series", "series_names", "title", "fill_opacity", "w", "h", "hj", "pal"};
constexpr Names WITHOUT_FILL[] = {"axes", "series", "series_names", "title", "w", "h", "hj", "pal"};
constexpr Names PETAL[] = {"axes", "series", "series_names", "title", "w", "h", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"radar", "band", WITHOUT_FILL},
    {"radar", "basic", POLYGON},
    {"radar", "dashed", WITHOUT_FILL},
    {"radar", "filled", POLYGON},
    {"radar", "lines", WITHOUT_FILL},
    {"radar", "markers", WITHOUT_FILL},
    {"radar", "petal", PETAL},
    {"radar", "polar_bar", POLYGON},
    {"radar", "stacked", POLYGON},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_radar_chart", &build);
    in.word("radar", &build);
    in.word("polar", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::radar
