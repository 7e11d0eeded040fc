// Everything the pulse family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/pulse/build.h"
#include "services/plot/statistical/pulse/variant.h"
#include "services/records/installer.h"

namespace tarn::pulse {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"pulse", &PulseVariant::keys_and_aliases, &PulseVariant::default_key},
};

// Visits by hour of the day, every second hour.
#define TARN_PULSE_HOURS                                                                        \
    R"(labels=["0h","2h","4h","6h","8h","10h","12h","14h","16h","18h","20h","22h"], )"          \
    R"(values=[12,8,5,9,31,54,62,58,47,40,33,21])"

constexpr records::DemoRow DEMOS[] = {
    {"pulse", "dot", TARN_PULSE_HOURS R"(, variant="dot")"},
    {"pulse", "filled", TARN_PULSE_HOURS R"(, variant="filled")"},
    {"pulse", "outlined", TARN_PULSE_HOURS R"(, variant="outlined")"},
    {"pulse", "radial", TARN_PULSE_HOURS},
    {"pulse", "wave", TARN_PULSE_HOURS R"(, variant="wave")"},
};

#undef TARN_PULSE_HOURS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names PULSE[] = {"labels", "values", "title", "w", "h", "hj", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"pulse", "dot", PULSE},
    {"pulse", "filled", PULSE},
    {"pulse", "outlined", PULSE},
    {"pulse", "radial", PULSE},
    {"pulse", "wave", PULSE},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_pulse", &build);
    in.word("pulse", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::pulse
