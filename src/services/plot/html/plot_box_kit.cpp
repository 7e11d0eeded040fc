#include "services/plot/html/plot_box_kit.h"

#include <string>

#include "services/plot/html/kit_mark.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/html/scripts/plot_box_js.inc"

namespace tarn::hover {

const OncePiece& plot_box_kit() {
    // The embedded text opens with a line break; the section begins at its mark.
    static const std::string script =
        "<script>" + std::string(PLOT_BOX_JS.substr(PLOT_BOX_JS.find(html::PICTURE_KIT_MARK))) + "</script>";
    static const OncePiece piece{kit_section_mark(std::string_view(script).substr(8), "box"), script};
    return piece;
}

}  // namespace tarn::hover
