// Everything the word-cloud family adds to the registries: its function-table
// body, its family word, its variant record, a demo request for every variant
// and the parameter lists.
#include "services/plot/statistical/wordcloud/build.h"
#include "services/plot/statistical/wordcloud/variant.h"
#include "services/records/installer.h"

namespace tarn::wordcloud {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"wordcloud", &WordCloudVariant::keys_and_aliases, &WordCloudVariant::default_key},
};

// A macro rather than a constant, because the rows below join it to their own text by placing
// string literals side by side, which the compiler merges only for literals. The raw form keeps
// the inner quotes unescaped.
#define WC_WORDS R"(words=["data","python","chart","cloud","numpy","plot","graph","model","table","query","index","frame","vector","token","layout"])"
// Fifteen numbers, one for each entry of WC_WORDS by position; a change to either list needs the
// same change in the other.
#define WC_FREQS R"(frequencies=[42,38,30,28,25,22,18,15,12,10,9,8,7,6,5])"

// Lists inside a request pair up by position, so their lengths must agree: the image mask holds 9
// x 5 = 45 cells, and the labelmap row gives 12 x values, 12 y values and 12 category numbers, 0
// to 2 for its three labels. Edge entries are word numbers from 0, so with fifteen words none may
// exceed 14.
constexpr records::DemoRow DEMOS[] = {
    {"wordcloud", "basic", WC_WORDS ", " WC_FREQS},
    {"wordcloud", "bubble", WC_WORDS ", " WC_FREQS R"(, variant="bubble")"},
    {"wordcloud", "context", WC_WORDS ", " WC_FREQS
     R"(, edges_i=[0,0,1,1,2,3,4,5,6,7,8,9,10,11,12,13], edges_j=[1,2,3,4,5,6,7,8,9,10,11,12,13,14,0,3], variant="context")"},
    {"wordcloud", "cosmos",
     R"(words=["orion","vega","sirius","lyra","draco","altair","rigel","deneb","polaris","cygnus","aquila","perseus","hydra","mira","castor"], )"
     R"(frequencies=[95,88,82,76,70,64,58,52,46,40,34,28,22,16,10], variant="cosmos")"},
    {"wordcloud", "image", WC_WORDS ", " WC_FREQS
     R"(, variant="image", mask_width=9, mask_height=5, )"
     R"(mask=[0,0,1,1,1,1,1,0,0, 0,1,1,1,1,1,1,1,0, 1,1,1,1,1,1,1,1,1, 0,1,1,1,1,1,1,1,0, 0,0,1,1,1,1,1,0,0])"},
    {"wordcloud", "labelmap",
     R"(words=["alpha","beta","gamma"], frequencies=[3,2,1], variant="labelmap", )"
     R"(points_x=[0.1,0.3,0.2,0.25,2.1,2.4,2.2,2.6,1.2,1.0,1.4,1.3], )"
     R"(points_y=[0.2,0.1,0.4,0.3,2.0,2.3,2.2,1.9,3.1,3.3,2.9,3.2], )"
     R"(category_indices=[0,0,0,0,1,1,1,1,2,2,2,2], cluster_labels=["Sports","Finance","Science"])"},
    {"wordcloud", "network", WC_WORDS ", " WC_FREQS
     R"(, edges_i=[0,0,0,1,1,2,3,4,5,6,7,8], edges_j=[1,2,3,4,5,6,7,8,9,10,11,12], edges_w=[5,4,3,3,2,2,2,1,1,1,1,1], variant="network")"},
    {"wordcloud", "neuron", WC_WORDS ", " WC_FREQS R"(, variant="neuron")"},
};
#undef WC_WORDS
#undef WC_FREQS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names PACKED[] = {"words", "values", "frequencies", "sort_order", "min_font", "max_font", "title",
                            "w", "h", "hj", "pal", "background", "bg_color"};
// PACKED with shape added.
constexpr Names SHAPED[] = {"words", "values", "frequencies", "shape", "sort_order", "min_font", "max_font",
                            "title", "w", "h", "hj", "pal", "background", "bg_color"};
constexpr Names IMAGE[] = {"words", "values", "frequencies", "mask", "mask_width", "mask_height", "sort_order",
                           "min_font", "max_font", "title", "w", "h", "hj", "pal", "background", "bg_color"};
// No frequencies or sort_order: the label-map renderer places labels by point averages and gives
// them all one size, the larger of min_font and 11, capped by max_font. With min_font 8 and
// max_font 72 that is 11.
constexpr Names LABELMAP[] = {"words", "values", "points_x", "points_y", "category_indices", "cluster_labels",
                              "min_font", "max_font", "title", "w", "h", "hj", "pal", "background", "bg_color"};
constexpr Names NETWORK[] = {"words", "values", "frequencies", "edges_i", "edges_j", "edges_w", "sort_order",
                             "min_font", "max_font", "title", "w", "h", "hj", "pal", "background", "bg_color"};
// The NETWORK keys and category_indices.
constexpr Names CONTEXT[] = {"words", "values", "frequencies", "edges_i", "edges_j", "edges_w",
                             "category_indices", "sort_order", "min_font", "max_font", "title", "w", "h", "hj",
                             "pal", "background", "bg_color"};
// No sort_order or min_font: the layout itself ranks by greatest frequency, and its smallest
// radius is fixed at 3.5. max_font sets the largest radius, 0.48 of it held between 10 and 26, so
// 40 gives 19.2 and 72 gives 26.
constexpr Names COSMOS[] = {"words", "values", "frequencies", "edges_i", "edges_j", "edges_w", "max_font",
                            "title", "w", "h", "hj", "pal", "background", "bg_color"};

// The first eight rows follow the variant order of DEMOS, so the two tables can be compared row by
// row.
constexpr records::ParamRow PARAMS[] = {
    {"wordcloud", "basic", SHAPED},
    {"wordcloud", "bubble", PACKED},
    {"wordcloud", "context", CONTEXT},
    {"wordcloud", "cosmos", COSMOS},
    {"wordcloud", "image", IMAGE},
    {"wordcloud", "labelmap", LABELMAP},
    {"wordcloud", "network", NETWORK},
    {"wordcloud", "neuron", PACKED},
    // The basic variant in its mask shapes: a parameter row but no demo.
    {"wordcloud", "shape", SHAPED},
};
// clang-format on

}  // namespace

// The tables handed over have static storage, so they outlive this call.
void install(records::Installer& in) {
    in.function("build_wordcloud", &build);
    in.word("wordcloud", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::wordcloud
