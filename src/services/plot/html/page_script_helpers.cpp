#include "services/plot/html/page_script_helpers.h"

#include "kit/json_string.h"
#include "kit/text.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn {

namespace {

constexpr std::string_view CONTAINER = "class=\"c3w\"";
constexpr std::string_view ID_ATTR = "id=\"";

// The container id goes into a single-quoted script string. Ids written by the
// 3D renderer are plain names and come out unchanged; a character that could
// end the string or the script element is written as a \xHH escape, which
// reads back as the same character.
void put_script_quoted(std::string& out, std::string_view id) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (char c : id) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\' || c == '<' || c == '>' || c == '&' || b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += HEX[b >> 4];
            out += HEX[b & 0xf];
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string json_str(std::string_view text) { return kit::json_str(text); }

html::Page apply_3d_cfg(html::Page page, std::string_view config) {
    page.edit([config](std::string text) { return apply_3d_cfg(std::move(text), config); });
    return page;
}

std::string apply_3d_cfg(std::string page, std::string_view config) {
    const std::size_t container = page.find(CONTAINER);
    if (container == std::string::npos) return page;
    const std::size_t id_at = std::string_view(page).substr(0, container).rfind(ID_ATTR);
    if (id_at == std::string::npos) return page;
    const std::size_t id_start = id_at + ID_ATTR.size();
    const std::size_t id_end = page.find('"', id_start);
    if (id_end == std::string::npos) return page;

    std::string script = "<script>(function(){var f=window['__tw3dCfg_";
    put_script_quoted(script, std::string_view(page).substr(id_start, id_end - id_start));
    script += "'];if(f)f(";
    script += config;
    script += ");})();</script></body>";
    return hover::apply_deep(std::move(page),
                             [&script](std::string doc) { return hover::inject_before_body(std::move(doc), script); });
}

}  // namespace tarn
