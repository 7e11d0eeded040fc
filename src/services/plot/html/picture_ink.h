// The picture kit's ink section (scripts/kit/ink.js): the relative
// luminance of a colour, the contrast of two and the darkness of one, as the
// colour kit reckons them, handed out on `window.__twKit__` as `twLuminance`,
// `twContrast` and `twDarkRgb`. The page background's text colours put it
// before the script that marks the texts keeping their own colour
// (page_background.cpp); the picture kit of the layout methods
// (apply/page_steps.cpp) and the overlays' kit send it as their ink. Each
// puts it only into a document that does not hold it, so a document runs it
// once whichever step brought it.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/html/page_edit.h"

namespace tarn::hover {

// The mark that tells a document holds a section of the picture kit: the
// section's text (from its `PICTURE_KIT_MARK`) up to the end of its edition
// (`c.<name>="1a2b3c"` as embedded, the kit's name shortened, the edition a
// hash of the section the build writes), so that a document holding another
// edition takes this one too.
std::string_view kit_section_mark(std::string_view section, std::string_view name);

// A section of the kit kept among the page's own scripts (html/scripts/) as a
// script element: its embedded text from the section's mark on.
std::string kit_section_script(std::string_view embedded);

// The ink section as a script element, with its mark.
const OncePiece& picture_ink();

}  // namespace tarn::hover
