#include "services/plot/html/picture_ink.h"

#include <string>

#include "services/plot/html/chart_svg.h"
#include "services/plot/html/scripts/picture_ink_js.inc"

namespace tarn::hover {

std::string_view kit_section_mark(std::string_view section, std::string_view name) {
    const std::string edition = "." + std::string(name) + "=";
    std::size_t at = section.find(edition);
    while (at != std::string_view::npos && section.substr(at + edition.size()).starts_with("="))
        at = section.find(edition, at + 1);
    return section.substr(0, section.find(';', at) + 1);
}

const OncePiece& picture_ink() {
    // The embedded text opens with a line break; the section begins at its mark.
    static const std::string script =
        "<script>" + std::string(PICTURE_INK_JS.substr(PICTURE_INK_JS.find(html::PICTURE_KIT_MARK))) + "</script>";
    static const OncePiece piece{kit_section_mark(std::string_view(script).substr(8), "ink"), script};
    return piece;
}

}  // namespace tarn::hover
