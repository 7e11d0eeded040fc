// Everything the multi-series line chart adds to the registries: its
// function-table body and its family word. It has no variants, and the
// catalogues list it under the line family's variant "multi".
#include "services/plot/statistical/multiline/build.h"
#include "services/records/installer.h"

namespace tarn::multiline {

void install(records::Installer& in) {
    in.function("build_multiline_chart", &build_multiline_chart);
    in.word("multiline", &build_multiline_chart);
}

}  // namespace tarn::multiline
