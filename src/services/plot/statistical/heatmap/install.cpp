// Everything the heatmap family adds to the registries: its function-table
// body, its family word, its variant record, the fast page of large matrices,
// and a demo request and the parameter list of every variant.
#include "services/plot/statistical/heatmap/build.h"
#include "services/plot/statistical/heatmap/native.h"
#include "services/plot/statistical/heatmap/variant.h"
#include "services/records/installer.h"

namespace tarn::heatmap {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"heatmap", &HeatmapVariant::keys_and_aliases, &HeatmapVariant::default_key},
};

// Each row holds the family word, the variant key and the request written as keyword arguments.
// Every matrix has one inner list per label and one number per column label, which an edited demo
// has to keep. The basic row names no variant in its request, while the other rows repeat their
// key there. Adjacent raw strings join into one text, and the parenthesis before each closing
// quote belongs to the literal's delimiter, not to the request. Some rows carry what their variant
// needs to show itself: unequal gives four widths for its columns and three ranges for its rows,
// and horizon mixes signs so both colours appear.
constexpr records::DemoRow DEMOS[] = {
    {"heatmap", "annotated",
     R"(labels=["Mon","Tue","Wed","Thu"], col_labels=["9h","12h","15h","18h"], )"
     R"(matrix=[[12,30,25,8],[15,34,28,10],[11,29,31,9],[18,40,36,14]], variant="annotated")"},
    {"heatmap", "basic",
     R"(labels=["North","South","East","West"], col_labels=["Jan","Feb","Mar","Apr","May"], )"
     R"(matrix=[[3.1,4.2,5.0,6.3,7.1],[2.4,3.0,4.4,5.2,6.8],[1.9,2.7,3.9,4.6,5.5],[3.5,4.0,4.8,6.0,6.6]])"},
    {"heatmap", "bubble",
     R"(labels=["Mon","Tue","Wed"], col_labels=["Morning","Noon","Evening","Night"], )"
     R"(matrix=[[4,12,7,1],[6,15,9,2],[3,10,11,5]], variant="bubble")"},
    {"heatmap", "categorical",
     R"(labels=["Plot A","Plot B","Plot C"], col_labels=["Row 1","Row 2","Row 3","Row 4"], )"
     R"(matrix=[[0.1,0.2,0.1,0.3],[0.2,0.3,0.3,0.1],[0.4,0.1,0.2,0.4]], variant="categorical")"},
    {"heatmap", "cluster",
     R"(labels=["Gene A","Gene B","Gene C","Gene D","Gene E"], col_labels=["S1","S2","S3","S4"], )"
     R"(matrix=[[1.0,1.2,5.1,5.3],[0.9,1.1,4.8,5.0],[5.2,5.0,1.1,0.8],[4.9,5.3,0.9,1.2],[3.0,3.1,3.0,2.9]], )"
     R"(variant="cluster")"},
    {"heatmap", "confusion",
     R"(labels=["cat","dog","bird"], col_labels=["cat","dog","bird"], )"
     R"(matrix=[[42,5,3],[6,38,6],[2,4,44]], variant="confusion")"},
    {"heatmap", "contour",
     R"(labels=["y0","y1","y2","y3","y4"], col_labels=["x0","x1","x2","x3","x4"], )"
     R"(matrix=[[0,1,2,1,0],[1,3,4,3,1],[2,4,6,4,2],[1,3,4,3,1],[0,1,2,1,0]], variant="contour")"},
    {"heatmap", "correlation",
     R"(labels=["height","weight","age","income"], col_labels=["height","weight","age","income"], )"
     R"(matrix=[[1,0.82,-0.12,0.31],[0.82,1,0.05,0.22],[-0.12,0.05,1,-0.45],[0.31,0.22,-0.45,1]], )"
     R"(variant="correlation")"},
    {"heatmap", "density",
     R"(labels=["r0","r1","r2","r3"], col_labels=["c0","c1","c2","c3","c4","c5"], )"
     R"(matrix=[[1,2,4,4,2,1],[2,5,9,8,4,2],[2,4,8,9,5,2],[1,2,3,4,2,1]], variant="density")"},
    {"heatmap", "discrete",
     R"(labels=["Q1","Q2","Q3"], col_labels=["East","West","North","South"], )"
     R"(matrix=[[10,35,62,80],[22,48,55,91],[5,27,70,66]], bins=4, variant="discrete")"},
    {"heatmap", "hex_grid",
     R"(labels=["Team A","Team B","Team C"], col_labels=["Q1","Q2","Q3","Q4"], )"
     R"(matrix=[[12,48,33,20],[55,21,64,38],[18,27,41,72]], show_values=True, variant="hex_grid")"},
    {"heatmap", "horizon",
     R"(labels=["AAA","BBB","CCC"], col_labels=["d1","d2","d3","d4","d5","d6","d7","d8"], )"
     R"(matrix=[[1,3,-2,4,6,-1,2,5],[-3,-1,2,1,-4,-6,1,3],[2,2,3,-1,-2,4,6,8]], variant="horizon")"},
    {"heatmap", "log",
     R"(labels=["small","medium","large"], col_labels=["a","b","c","d"], )"
     R"(matrix=[[1,10,100,1000],[3,30,300,3000],[7,70,700,7000]], variant="log")"},
    {"heatmap", "marginal",
     R"(labels=["r0","r1","r2"], col_labels=["c0","c1","c2","c3"], )"
     R"(matrix=[[5,9,7,3],[6,12,10,4],[8,15,13,7]], variant="marginal")"},
    {"heatmap", "moods",
     R"(labels=["Jazz::Miles Davis::Kind of Blue","Jazz::Miles Davis::Bitches Brew","Jazz::Nina Simone::Pastel Blues",)"
     R"("Rock::Radiohead::OK Computer","Rock::Radiohead::In Rainbows","Rock::Pixies::Doolittle"], )"
     R"(col_labels=["calm","happy","sad","energetic"], )"
     R"(matrix=[[0.9,0.3,0.6,0.2],[0.4,0.2,0.3,0.8],[0.5,0.1,0.9,0.3],[0.3,0.2,0.8,0.5],[0.6,0.5,0.4,0.4],)"
     R"([0.1,0.6,0.2,0.9]], variant="moods")"},
    {"heatmap", "pivot",
     R"(labels=["Mon","Tue","Wed","Thu","Fri"], col_labels=["8h","12h","16h","20h"], )"
     R"(matrix=[[5,9,7,3],[6,12,10,4],[8,15,13,7],[4,8,11,5],[3,7,9,2]], variant="pivot")"},
    {"heatmap", "polar",
     R"(labels=["Mon","Tue","Wed"], col_labels=["0h","6h","12h","18h"], )"
     R"(matrix=[[2,5,9,4],[3,6,8,5],[1,4,7,6]], variant="polar")"},
    {"heatmap", "radial_cluster",
     R"(labels=["A","B","C","D"], col_labels=["x","y","z"], )"
     R"(matrix=[[1,2,3],[1.1,2.1,2.9],[5,4,1],[4.8,4.2,1.1]], variant="radial_cluster")"},
    {"heatmap", "temporal",
     R"(labels=["W1","W2","W3","W4"], col_labels=["Mon","Tue","Wed","Thu","Fri","Sat","Sun"], )"
     R"(matrix=[[3,4,2,5,6,1,0],[4,5,3,6,7,2,1],[2,3,4,4,5,3,2],[5,6,5,7,8,4,2]], variant="temporal")"},
    {"heatmap", "unequal",
     R"(labels=["a","b","c"], col_labels=["p","q","r","s"], )"
     R"(matrix=[[1,4,2,3],[2,5,3,1],[4,2,5,2]], widths=[1,3,2,1], ranges=[2,1,1], variant="unequal")"},
};

// Every request key a variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), srt
// (sort_order) and pal (palette).
using Names = std::string_view;
// One list serves the whole family, so a key added here is at once listed for every variant. It
// names what a request may carry, not what each picture reacts to: the horizon renderer, for one,
// never consults show_values or bins. The array lives at namespace scope, which lets the constant
// rows of PARAMS refer to it for the life of the program.
constexpr Names EVERY[] = {"title", "x_label", "y_label", "gridlines", "srt", "hj", "legend_position", "w", "h",
    "variant", "labels", "col_labels", "matrix", "show_values", "value_min_cell", "value_decimals",
    "col_label_angle", "color_low", "color_mid", "color_high", "pal", "bins", "log_scale", "diverging", "widths",
    "ranges", "annotate", "categorical", "smooth", "viridis", "contour", "contour_levels", "colorscale",
    "colorbar_position", "origin_lower", "bubble_mode", "marginal_mode", "confusion_mode", "pivot_mode",
    "cluster_mode", "row_totals", "col_totals", "secondary_matrix", "extra_pad_left", "extra_pad_top"};

// Holds the same twenty variant keys as DEMOS, in the same alphabetical order. The two tables are
// not checked against each other here, so a new variant has to be entered in both by hand, with
// its key spelled alike.
constexpr records::ParamRow PARAMS[] = {
    {"heatmap", "annotated", EVERY},      {"heatmap", "basic", EVERY},       {"heatmap", "bubble", EVERY},
    {"heatmap", "categorical", EVERY},    {"heatmap", "cluster", EVERY},     {"heatmap", "confusion", EVERY},
    {"heatmap", "contour", EVERY},        {"heatmap", "correlation", EVERY}, {"heatmap", "density", EVERY},
    {"heatmap", "discrete", EVERY},       {"heatmap", "hex_grid", EVERY},    {"heatmap", "horizon", EVERY},
    {"heatmap", "log", EVERY},            {"heatmap", "marginal", EVERY},    {"heatmap", "moods", EVERY},
    {"heatmap", "pivot", EVERY},          {"heatmap", "polar", EVERY},       {"heatmap", "radial_cluster", EVERY},
    {"heatmap", "temporal", EVERY},       {"heatmap", "unequal", EVERY},
};
// clang-format on

}  // namespace

// Hands the family to the installer piece by piece. The tables passed below are constants with
// static storage, so they outlive this call and nothing has to be freed. The word heatmap links
// the pieces: it is registered below and is also the first field of every family, demo and
// parameter row, so renaming it means changing all of them together.
void install(records::Installer& in) {
    in.function("build_heatmap", &build);
    // The same builder as under the function name above, so a request that comes by the family
    // word and one that comes by the function name run the same code.
    in.word("heatmap", &build);
    // Filed under the same name as the builder, and the two strings have to stay equal for the
    // fast page to belong to that function.
    in.route("build_heatmap", &render_heatmap_family_native);
    // The record carries the addresses of the key functions, not their results, so the variant
    // keys are not copied into this table and are obtained by calling HeatmapVariant.
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::heatmap
