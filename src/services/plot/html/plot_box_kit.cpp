/*
 * Builds the plot box script element once per process and hands out the same piece afterwards.
 */
#include "services/plot/html/plot_box_kit.h"

#include <string>

#include "services/plot/html/picture_ink.h"
#include "services/plot/html/scripts/kit/box_js.inc"

namespace tarn::hover {

const OncePiece& plot_box_kit() {
    static const std::string script = kit_section_script(KIT_BOX_JS);
    // The mark is a view into `script`, hence both are static.
    static const OncePiece piece{kit_section_mark(std::string_view(script).substr(8), "box"), script};
    return piece;
}

}  // namespace tarn::hover
