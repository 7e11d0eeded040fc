// Everything the grouped and stacked bar charts add to the registries: their
// two function-table bodies and their family words. Their demos, parameter
// lists and variant records are the bar family's "grouped" and "stacked" rows.
#include "services/plot/statistical/grouped_bar/build.h"
#include "services/records/installer.h"

namespace tarn::grouped_bar {

void install(records::Installer& in) {
    in.function("build_grouped_bar", &build_grouped_bar);
    in.function("build_stacked_bar", &build_stacked_bar);
    in.word("grouped_bar", &build_grouped_bar);
    in.word("stacked_bar", &build_stacked_bar);
}

}  // namespace tarn::grouped_bar
