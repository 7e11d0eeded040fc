// Everything the Venn family adds to the registries: its function-table body,
// its family word, its variant record, and a demo request for every variant
// with the parameter lists.
#include "services/plot/statistical/venn/build.h"
#include "services/plot/statistical/venn/variant.h"
#include "services/records/installer.h"

namespace tarn::venn {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"venn", &VennVariant::keys_and_aliases, &VennVariant::default_key},
};

constexpr records::DemoRow DEMOS[] = {
    {"venn", "basic", R"(labels=["Python","SQL","Statistics"], values=[64,48,37])"},
    {"venn", "euler", R"(labels=["Readers","Writers"], values=[120,45], variant="euler")"},
    {"venn", "exclusive", R"(labels=["Cats","Dogs","Birds"], values=[30,42,12], variant="exclusive")"},
    {"venn", "filled", R"(labels=["Mobile","Web","Desktop","TV"], values=[80,65,40,12], variant="filled")"},
    {"venn", "minimal", R"(labels=["Design","Build","Test"], values=[12,20,9], variant="minimal")"},
};

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names SETS[] = {"labels", "values", "title", "w", "h", "hj", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"venn", "basic", SETS},
    {"venn", "euler", SETS},
    {"venn", "exclusive", SETS},
    {"venn", "filled", SETS},
    {"venn", "minimal", SETS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_venn", &build);
    in.word("venn", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::venn
