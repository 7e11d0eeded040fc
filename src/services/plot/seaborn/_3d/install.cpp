// Everything the 3D charts add to the registries: their builders, demo
// requests and parameter lists.
#include "services/plot/map/_3d/globe.h"
#include "services/plot/seaborn/_3d/bar_3d.h"
#include "services/plot/seaborn/_3d/points.h"
#include "services/plot/statistical/_3d/bubble3d.h"
#include "services/plot/statistical/_3d/cone3d.h"
#include "services/plot/statistical/_3d/dumbbell3d.h"
#include "services/plot/statistical/_3d/funnel3d.h"
#include "services/plot/statistical/_3d/isosurface.h"
#include "services/plot/statistical/_3d/kde3d.h"
#include "services/plot/statistical/_3d/lollipop3d.h"
#include "services/plot/statistical/_3d/mesh3d.h"
#include "services/plot/statistical/_3d/pie3d.h"
#include "services/plot/statistical/_3d/radar3d.h"
#include "services/plot/statistical/_3d/ridgeline3d.h"
#include "services/plot/statistical/_3d/streamtube.h"
#include "services/plot/statistical/_3d/sunburst3d.h"
#include "services/plot/statistical/_3d/table3d.h"
#include "services/plot/statistical/_3d/violin3d.h"
#include "services/plot/statistical/_3d/voxels3d.h"
#include "services/records/installer.h"

namespace tarn::_3d {

namespace {

// clang-format off
constexpr records::DemoRow DEMOS[] = {
    {"scatter_3d", "basic", R"(x=[1,2,3,4], y=[2,1,4,3], z=[10,20,15,25])"},
    {"line_3d", "basic", R"(x=[0,1,2,3,4,5,6,7], y=[0,1,0,-1,0,1,0,-1], z=[0,1,2,3,4,5,6,7])"},
    {"bubble3d", "basic",
     R"(x=[1,2,3,4,5,6], y=[3,1,4,1,5,9], z=[2,7,1,8,2,8], sizes=[10,40,25,80,55,15], color_values=[0,1,2,0,1,2], )"
     R"(color_labels=["North","South","East"])"},
    {"dumbbell3d", "basic",
     R"(labels=["Paris","Lyon","Nice","Lille"], start=[42,35,51,28], end=[58,47,55,41], )"
     R"(series_name_start="2015", series_name_end="2025")"},
    {"funnel3d", "basic",
     R"(labels=["Visits","Sign-ups","Trials","Orders"], values=[1200,640,310,120])"},
    {"candlestick3d", "basic",
     R"(labels=["Mon","Tue","Wed","Thu","Fri"], open=[100,103,102,99,101], high=[104,106,104,103,108], )"
     R"(low=[98,101,97,96,100], close=[103,102,99,101,107])"},
    {"heatmap3d", "basic",
     R"(categories=["Mon","Tue","Wed"], x_labels=["9h","12h","15h","18h"], )"
     R"(matrix=[[3,8,6,2],[4,9,7,3],[2,6,8,5]])"},
    {"kde3d", "basic",
     R"(values=[4.1,5.2,4.8,6.0,5.5,7.9,8.4,7.2,8.8,9.1,6.3,6.9,7.4,6.6,7.0], )"
     R"(categories=["Morning","Morning","Morning","Morning","Morning","Evening","Evening","Evening","Evening",)"
     R"("Evening","Noon","Noon","Noon","Noon","Noon"])"},
    {"lollipop3d", "basic", R"(x=[1,2,3,4,5], y=[2,1,3,2,1], z=[14,22,9,30,17])"},
    {"mesh3d", "basic",
     R"(x=[0,1,0,0,1], y=[0,0,1,0,1], z=[0,0,0,1,1], mesh_i=[0,0,0,1], mesh_j=[1,1,2,2], mesh_k=[2,3,3,3])"},
    {"pie3d", "basic", R"(labels=["Rent","Food","Travel","Savings"], values=[35,25,15,25])"},
    {"radar3d", "basic",
     R"(axes=["Speed","Range","Comfort","Price","Safety"], series=[[9,7,8,8,6],[5,10,6,4,9]], )"
     R"(series_names=["Sport","Touring"])"},
    {"ridgeline3d", "basic",
     R"(values=[12,15,14,18,16,22,25,24,27,23,30,33,31,35,29], )"
     R"(labels=["Jan","Jan","Jan","Jan","Jan","Apr","Apr","Apr","Apr","Apr","Jul","Jul","Jul","Jul","Jul"])"},
    {"sunburst3d", "basic",
     R"(labels=["All","Fruit","Veg","Apples","Pears","Leeks"], parents=["","All","All","Fruit","Fruit","Veg"], )"
     R"(values=[0,60,40,35,25,40])"},
    {"stacked_bar3d", "basic",
     R"(labels=["Q1","Q2","Q3","Q4"], series=[[12,15,14,18],[8,9,11,10],[5,6,4,7]], )"
     R"(series_names=["Hardware","Software","Services"])"},
    // The globe (map/_3d/).
    {"globe", "basic",
     R"(lats=[48.86,40.71,-33.87,35.68,-22.91,55.76,1.35,-1.29], lons=[2.35,-74.01,151.21,139.69,-43.17,37.62,103.82,36.82], )"
     R"(values=[2.1,8.3,5.3,14.0,6.7,12.6,5.9,4.4], point_labels=["Paris","New York","Sydney","Tokyo","Rio","Moscow","Singapore","Nairobi"])"},
    {"violin3d", "basic",
     R"(values=[3.1,3.4,2.9,3.8,3.3,4.6,4.9,5.3,4.4,5.0,2.2,2.6,2.0,2.8,2.4], )"
     R"(labels=["Oak","Oak","Oak","Oak","Oak","Pine","Pine","Pine","Pine","Pine","Elm","Elm","Elm","Elm","Elm"])"},
    // 3D bars, cones and voxels.
    {"bar_3d", "basic",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"], )"
     R"(values=[42,38,51,47,60,72,81,78,64,55,46,40], x_label="Month", z_label="Visitors, thousands")"},
    // Level surfaces and stream tubes.
    {"isosurface", "basic",
     R"(x=[-3,-2,-1,0,1,2,3], y=[-3,-2,-1,0,1,2,3], z=[-3,-2,-1,0,1,2,3], iso_level=21, field=[)"
     R"(0,5,8,9,8,5,0,5,10,13,14,13,10,5,8,13,16,17,16,13,8,9,14,17,18,17,14,9,8,13,16,17,16,13,8,5,10,13,14,13,10,5,0,5,8,9,8,5,0,)"
     R"(5,10,13,14,13,10,5,10,15,18,19,18,15,10,13,18,21,22,21,18,13,14,19,22,23,22,19,14,13,18,21,22,21,18,13,10,15,18,19,18,15,10,5,10,13,14,13,10,5,)"
     R"(8,13,16,17,16,13,8,13,18,21,22,21,18,13,16,21,24,25,24,21,16,17,22,25,26,25,22,17,16,21,24,25,24,21,16,13,18,21,22,21,18,13,8,13,16,17,16,13,8,)"
     R"(9,14,17,18,17,14,9,14,19,22,23,22,19,14,17,22,25,26,25,22,17,18,23,26,27,26,23,18,17,22,25,26,25,22,17,14,19,22,23,22,19,14,9,14,17,18,17,14,9,)"
     R"(8,13,16,17,16,13,8,13,18,21,22,21,18,13,16,21,24,25,24,21,16,17,22,25,26,25,22,17,16,21,24,25,24,21,16,13,18,21,22,21,18,13,8,13,16,17,16,13,8,)"
     R"(5,10,13,14,13,10,5,10,15,18,19,18,15,10,13,18,21,22,21,18,13,14,19,22,23,22,19,14,13,18,21,22,21,18,13,10,15,18,19,18,15,10,5,10,13,14,13,10,5,)"
     R"(0,5,8,9,8,5,0,5,10,13,14,13,10,5,8,13,16,17,16,13,8,9,14,17,18,17,14,9,8,13,16,17,16,13,8,5,10,13,14,13,10,5,0,5,8,9,8,5,0)"
     R"(])"},
    {"streamtube", "basic",
     R"(x=[-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1], y=[-1,-1,-1,0,0,0,1,1,1,-1,-1,-1,0,0,0,1,1,1], )"
     R"(z=[0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,1], u=[1,1,1,0,0,0,-1,-1,-1,1,1,1,0,0,0,-1,-1,-1], )"
     R"(v=[-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1], w=[0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4], )"
     R"(tube_radius=0.06)"},
};

// Every request key each builder reads. w and h stand for width and height, srt
// for sort_order.
using Names = std::string_view;
// One list serves both line_3d and scatter_3d, because build_points reads the same keys for either
// chart; a key added there is added here once for both.
constexpr Names POINT_PARAMS[] = {"x", "y", "z", "title", "w", "h", "scene", "background", "bg_color",
    "x_label", "y_label", "z_label", "color_values", "color_labels"};

// Both spellings are listed because build_bubble3d_chart accepts either and looks at size first:
// size=[] with sizes=[10,40] draws no bubble, as the empty list is the one chosen.
constexpr Names BUBBLE_PARAMS[] = {"x", "y", "z", "sizes", "size", "title", "w", "h", "scene", "background",
    "bg_color", "x_label", "y_label", "z_label", "color_values", "color_labels"};
// The four price lists run parallel to labels: the demo's Mon opens at 100, ranges from 98 to 104
// and closes at 103.
constexpr Names CANDLE_PARAMS[] = {"labels", "open", "high", "low", "close", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
// x_labels names the columns and x_label titles the axis, two keys that are easy to confuse. The
// demo's matrix has three rows of four, matching three categories and four x_labels.
constexpr Names HEATMAP_PARAMS[] = {"matrix", "categories", "x_labels", "labels", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
// series is a list of lists, one inner list per entry of series_names and one number per label:
// the demo pairs three names with three lists of four.
constexpr Names STACKED_PARAMS[] = {"labels", "series", "series_names", "title", "w", "h", "scene", "background",
    "bg_color", "x_label", "y_label", "z_label"};

// Shared by funnel3d and pie3d, so an edit here changes what is listed for both. The axis title
// keys are left out, and srt occurs in no other list here.
constexpr Names PART_PARAMS[] = {"labels", "values", "srt", "title", "w", "h", "scene", "background", "bg_color"};
// The tree comes as parallel lists, parents naming each entry's parent by its label. In the demo
// All has the empty parent, Fruit hangs from All, and Fruit's 60 is the sum of Apples 35 and Pears
// 25.
constexpr Names SUNBURST_PARAMS[] = {"labels", "parents", "values", "title", "w", "h", "scene", "background",
    "bg_color"};
// Differs from POINT_PARAMS by one key, color_values, which is absent here; sharing that list
// would announce a key for lollipop3d that this one does not name.
constexpr Names LOLLIPOP_PARAMS[] = {"x", "y", "z", "title", "w", "h", "scene", "background", "bg_color",
    "x_label", "y_label", "z_label", "color_labels"};
// start and end run parallel to labels, so the demo's Paris goes from 42 to 58. Of the three axis
// titles y_label alone is listed.
constexpr Names DUMBBELL_PARAMS[] = {"labels", "start", "end", "title", "w", "h", "scene", "background",
    "bg_color", "series_name_start", "series_name_end", "y_label"};
// Each inner list of series holds one number per entry of axes: the demo's Sport has five, from
// Speed to Safety. The demo leaves ring_gap out and so does not show its form.
constexpr Names RADAR_PARAMS[] = {"axes", "series", "series_names", "ring_gap", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};

// The three mesh_ lists are read across, one triangle per position: in the demo position 0 gives
// corners 0, 1, 2 and position 3 gives 1, 2, 3, counted from zero.
constexpr Names MESH_PARAMS[] = {"x", "y", "z", "mesh_i", "mesh_j", "mesh_k", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
// Serves kde3d, ridgeline3d and violin3d. Both name keys are needed: the kde3d demo groups its
// values by categories, the other two by labels. Names pair with values by position, so each demo
// gives fifteen of both, five to a group.
constexpr Names DENSITY_PARAMS[] = {"values", "categories", "labels", "title", "w", "h", "scene", "background",
    "bg_color", "x_label", "y_label", "z_label"};

// 3D bars, cones and voxels.
constexpr Names BAR_PARAMS[] = {"labels", "values", "z", "series", "series_names", "variant", "offset_groups",
    "widths", "super_categories", "units_per_icon", "max_icons_per_column", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label", "color_labels", "colorbar_position"};
// field is one flat list over the whole grid, so the demo's three axes of 7 need 7 * 7 * 7 = 343
// values. They equal 27 - x² - y² - z², which makes level 21 a sphere of radius √6; being
// symmetric, they do not reveal which axis runs fastest.
constexpr Names ISOSURFACE_PARAMS[] = {"x", "y", "z", "field", "iso_level", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
// Here w is the field's third component, so the page size keys are spelled out.
constexpr Names STREAMTUBE_PARAMS[] = {"x", "y", "z", "u", "v", "w", "n_steps", "tube_radius", "title", "width",
    "height", "scene", "background", "bg_color", "x_label", "y_label", "z_label"};

// The globe (map/_3d/).
constexpr Names GLOBE_PARAMS[] = {"lats", "lons", "values", "point_labels", "title", "w", "h", "scene", "background",
    "bg_color"};

// Holds the same chart names as DEMOS, all under basic, but in another order, so the two tables
// are matched by name and not by position. To keep them paired, a chart added to one needs a row
// in the other.
constexpr records::ParamRow PARAMS[] = {
    {"bar_3d", "basic", BAR_PARAMS},
    {"globe", "basic", GLOBE_PARAMS},
    {"bubble3d", "basic", BUBBLE_PARAMS},
    {"candlestick3d", "basic", CANDLE_PARAMS},
    {"dumbbell3d", "basic", DUMBBELL_PARAMS},
    {"funnel3d", "basic", PART_PARAMS},
    {"heatmap3d", "basic", HEATMAP_PARAMS},
    {"kde3d", "basic", DENSITY_PARAMS},
    {"line_3d", "basic", POINT_PARAMS},
    {"lollipop3d", "basic", LOLLIPOP_PARAMS},
    {"mesh3d", "basic", MESH_PARAMS},
    {"pie3d", "basic", PART_PARAMS},
    {"radar3d", "basic", RADAR_PARAMS},
    {"ridgeline3d", "basic", DENSITY_PARAMS},
    {"scatter_3d", "basic", POINT_PARAMS},
    {"stacked_bar3d", "basic", STACKED_PARAMS},
    {"sunburst3d", "basic", SUNBURST_PARAMS},
    {"violin3d", "basic", DENSITY_PARAMS},
    {"isosurface", "basic", ISOSURFACE_PARAMS},
    {"streamtube", "basic", STREAMTUBE_PARAMS},
};
// clang-format on

}  // namespace

// Each builder's name is written out as text and paired with its address by hand. Builders such as
// the scatter and line ones share a signature, so the compiler accepts a swapped pair and the
// wrong chart would be drawn.
void install(records::Installer& in) {
    in.function("build_globe3d_chart", &build_globe3d_chart);
    in.function("build_scatter3d_chart", &build_scatter3d_chart);
    in.function("build_line3d_chart", &build_line3d_chart);
    in.function("build_bubble3d_chart", &build_bubble3d_chart);
    in.function("build_candlestick3d_chart", &build_candlestick3d_chart);
    in.function("build_heatmap3d_chart", &build_heatmap3d_chart);
    in.function("build_stacked_bar3d_chart", &build_stacked_bar3d_chart);
    in.function("build_pie3d_chart", &build_pie3d_chart);
    in.function("build_funnel3d_chart", &build_funnel3d_chart);
    in.function("build_sunburst3d_chart", &build_sunburst3d_chart);
    in.function("build_lollipop3d_chart", &build_lollipop3d_chart);
    in.function("build_dumbbell3d_chart", &build_dumbbell3d_chart);
    in.function("build_radar3d_chart", &build_radar3d_chart);
    in.function("build_kde3d_chart", &build_kde3d_chart);
    in.function("build_ridgeline3d_chart", &build_ridgeline3d_chart);
    in.function("build_violin3d_chart", &build_violin3d_chart);
    in.function("build_mesh3d_chart", &build_mesh3d_chart);
    // Surface and wireframe, like cone and voxels below, are registered as functions alone:
    // twenty-four builders stand against twenty rows in each of the two tables.
    in.function("build_surface3d_chart", &build_surface3d_chart);
    in.function("build_wireframe3d_chart", &build_wireframe3d_chart);
    // 3D bars, cones and voxels.
    in.function("build_bar3d_chart", &build_bar3d_chart);
    in.function("build_cone_chart", &build_cone_chart);
    in.function("build_voxels_chart", &build_voxels_chart);
    in.function("build_isosurface_chart", &build_isosurface_chart);
    in.function("build_streamtube_chart", &build_streamtube_chart);
    // Both tables are constants at namespace scope and last as long as the program, so views into
    // them stay valid after install returns.
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::_3d
