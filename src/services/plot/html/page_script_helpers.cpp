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

// The script that hands `config` to the viewer of the 3D container `id`.
std::string config_script(std::string_view id, std::string_view config) {
    std::string script = "<script>(function(){var f=window['__tw3dCfg_";
    put_script_quoted(script, id);
    script += "'];if(f)f(";
    script += config;
    script += ");})();</script>";
    return script;
}

// Where the id of the first 3D container starts and ends: the `id="` before
// the container's class, up to its closing quote (npos: no such id).
struct ContainerId {
    std::size_t start = std::string::npos;
    std::size_t end = std::string::npos;
};

ContainerId container_id(std::string_view page) {
    const std::size_t container = page.find(CONTAINER);
    if (container == std::string::npos) return {};
    const std::size_t id_at = page.substr(0, container).rfind(ID_ATTR);
    if (id_at == std::string::npos) return {};
    const std::size_t start = id_at + ID_ATTR.size();
    const std::size_t end = page.find('"', start);
    if (end == std::string::npos) return {};
    return {start, end};
}

// The same id on a page that records, in the text as built, when no step's
// text stands where the search reads; false when one does.
bool recorded_container_id(const html::Page& page, ContainerId& id) {
    bool fits = false;
    const std::size_t container = page.find_built(CONTAINER, fits);
    if (!fits) return false;
    id = {};
    if (container == std::string::npos) return true;
    const std::string_view built = page.built();
    const std::size_t id_at = built.substr(0, container).rfind(ID_ATTR);
    if (id_at == std::string::npos || !page.untouched(id_at, container + 1)) return false;
    const std::size_t start = id_at + ID_ATTR.size();
    const std::size_t end = built.find('"', start);
    if (end == std::string::npos || !page.untouched(start - 1, end + 1)) return false;
    id = {start, end};
    return true;
}

}  // namespace

std::string json_str(std::string_view text) { return kit::json_str(text); }

// On a page that records, the script is recorded before `</body>`; otherwise
// it goes before the first `</body>` of the page and of every embedded
// document.
html::Page apply_3d_cfg(html::Page page, std::string_view config) {
    ContainerId id;
    if (page.records() && recorded_container_id(page, id)) {
        if (id.start != std::string::npos)
            page.insert_before_body(config_script(page.built().substr(id.start, id.end - id.start), config));
        return page;
    }
    page.edit([config](std::string text) { return apply_3d_cfg(std::move(text), config); });
    return page;
}

std::string apply_3d_cfg(std::string page, std::string_view config) {
    const ContainerId id = container_id(page);
    if (id.start == std::string::npos) return page;
    std::string script = config_script(std::string_view(page).substr(id.start, id.end - id.start), config);
    script += "</body>";
    return hover::apply_deep(std::move(page),
                             [&script](std::string doc) { return hover::inject_before_body(std::move(doc), script); });
}

}  // namespace tarn
