// The page of a canvas: one self-contained HTML document showing the canvas
// at its own pixel size, centred and scaled down to fit the window. Inside
// the root `div#tw-canvas-root`: the back SVG layer, the chart pages (as
// framed `srcdoc` documents) and pictures as positioned blocks, and the front
// SVG layer; tooltip cards through the chart pages' own hover script, hover
// groups through the group script, and the canvas's styles and scripts.
//
// Texts reach the page escaped for where they stand: attribute values
// through `escape_xml`, the background through `css_safe`, a style rule's
// element name as a CSS string, chart pages into `srcdoc`. Trusted by design
// and written as given: the CSS of `style`, the scripts of `script` and the
// `html` field of tooltip cards.
#pragma once

#include <string>

#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

// The page; takes one page number from the process-wide page counter.
std::string build(const Canvas& canvas);

// The page with the layout editor (every page embedded in it gets the editor
// script too, where it finds no canvas and does nothing).
std::string dev(const Canvas& canvas);

}  // namespace tarn::dashboard
