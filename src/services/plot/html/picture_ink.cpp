#include "services/plot/html/picture_ink.h"

#include <string>

#include "services/plot/html/kit_mark.h"
#include "services/plot/html/scripts/kit/ink_js.inc"

namespace tarn::hover {

std::string_view kit_section_mark(std::string_view section, std::string_view name) {
    const std::string edition = "." + std::string(name) + "=";
    std::size_t at = section.find(edition);
    while (at != std::string_view::npos && section.substr(at + edition.size()).starts_with("="))
        at = section.find(edition, at + 1);
    // The edition is a text the build writes (a hash of the section): the
    // mark ends with it.
    const std::size_t value = at + edition.size();
    if (value < section.size() && section[value] == '"') return section.substr(0, section.find('"', value + 1) + 1);
    return section.substr(0, section.find(';', at) + 1);
}

std::string kit_section_script(std::string_view embedded) {
    // The embedded text opens with a line break; the section begins at its mark.
    return "<script>" + std::string(embedded.substr(embedded.find(html::PICTURE_KIT_MARK))) + "</script>";
}

const OncePiece& picture_ink() {
    static const std::string script = kit_section_script(KIT_INK_JS);
    static const OncePiece piece{kit_section_mark(std::string_view(script).substr(8), "ink"), script};
    return piece;
}

}  // namespace tarn::hover
