// Everything the bullet family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/bullet/build.h"
#include "services/plot/statistical/bullet/variant.h"
#include "services/records/installer.h"

namespace tarn::bullet {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"bullet", &BulletVariant::keys_and_aliases, &BulletVariant::default_key},
};

#define TARN_BULLET_ROWS \
  R"(labels=["Revenue","Profit","CSAT"], values=[80,65,4.2], targets=[90,70,4.5], max_vals=[120,100,5])"

constexpr records::DemoRow DEMOS[] = {
    {"bullet", "basic", TARN_BULLET_ROWS},
    {"bullet", "compare", TARN_BULLET_ROWS R"(, comparisons=[70,55,3.8], show_text=True)"},
    {"bullet", "dot", TARN_BULLET_ROWS R"(, show_text=True)"},
    {"bullet", "minimal", TARN_BULLET_ROWS},
    {"bullet", "progress", TARN_BULLET_ROWS R"(, show_text=True)"},
    {"bullet", "segmented", TARN_BULLET_ROWS},
    {"bullet", "stacked", TARN_BULLET_ROWS},
    {"bullet", "thermo", TARN_BULLET_ROWS},
};

#undef TARN_BULLET_ROWS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height) and hj (hover_json).
using Names = std::string_view;
constexpr Names RANGED[] = {"labels", "values", "targets", "max_vals", "ranges", "comparisons", "title",
    "show_text", "w", "h", "hj"};
constexpr Names ROWS[] = {"labels", "values", "targets", "max_vals", "comparisons", "title", "show_text", "w", "h",
    "hj"};
constexpr Names THERMO[] = {"labels", "values", "targets", "max_vals", "comparisons", "title", "w", "h", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"bullet", "basic", RANGED},
    {"bullet", "compare", RANGED},
    {"bullet", "dot", ROWS},
    {"bullet", "minimal", ROWS},
    {"bullet", "progress", ROWS},
    {"bullet", "segmented", ROWS},
    {"bullet", "stacked", ROWS},
    {"bullet", "thermo", THERMO},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_bullet", &build);
    in.word("bullet", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::bullet
