// Everything the world-map charts add to the registries: their builders. The
// maps have no rows in the demo and parameter catalogues; the demo script
// draws their example pages itself.
#include "services/plot/map/bubble_map.h"
#include "services/plot/map/choropleth.h"
#include "services/records/installer.h"

namespace tarn::map {

void install(records::Installer& in) {
    in.function("build_choropleth", &choropleth::build_choropleth);
    in.function("build_bubble_map", &bubble_map::build_bubble_map);
}

}  // namespace tarn::map
