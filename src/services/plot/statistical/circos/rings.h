// The inner part of the circos picture: the svg opening, the title, the
// co-occurrence links through the centre and the rings from the composition
// ring out to the cluster ring, each cell carrying its hover record's index.
#pragma once

#include <string>

#include "services/plot/statistical/circos/model.h"
#include "services/plot/statistical/circos/spec.h"

namespace tarn::circos {

void write_links_and_rings(std::string& page, const CircosSpec& spec, const CircosModel& m);

}  // namespace tarn::circos
