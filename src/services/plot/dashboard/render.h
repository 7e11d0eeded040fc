// The SVG of one dashboard element, drawn into one layer of a canvas page:
// gradients and arrow markers into the layer's definitions, everything else
// into its drawing. Charts and pictures are drawn by the page itself (as
// positioned blocks) and give nothing here.
//
// Every attribute value goes through `escape_xml` (colours, path data and
// names come out unchanged when they hold no markup character); the lines of
// a text go through the element-text escaper (& < > only). The hooks of the
// page's group script: `data-tw-grp` on grouped elements, `tw-hvl` visible and
// `tw-hvh` hit lines, `tw-anch` dots, `tw-wedge` paths, `data-sw`/`data-op` on
// grouped lines; tooltip marks carry `data-idx`.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "services/plot/dashboard/element.h"

namespace tarn::dashboard::render {

// Numbers of arrow markers (`tw-arr-{n}`): process-wide, never reset, so no
// two markers of one process share an id.
extern std::atomic<std::uint64_t> MARKER_ID;

// Appends the element's definitions to `defs` and its drawing to `out`.
void render_el(const El& element, std::string& defs, std::string& out);

}  // namespace tarn::dashboard::render
