// Everything the facet builder adds to the registries: its function-table
// body and the four family words that name it.
#include "services/plot/statistical/facet/basic.h"
#include "services/records/installer.h"

namespace tarn::facet {

void install(records::Installer& in) {
    in.function("build_facet", &basic::build);
    for (std::string_view word : {"facet", "facetgrid", "facet_grid", "small_multiples"}) in.word(word, &basic::build);
}

}  // namespace tarn::facet
