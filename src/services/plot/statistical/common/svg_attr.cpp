#include "services/plot/statistical/common/svg_attr.h"

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::common {

void attr_open(std::string& out, std::string_view name) {
    out += ' ';
    out += name;
    out += "=\"";
}

namespace {

// One attribute whose value `write` appends.
template <class Write>
void attr_with(std::string& out, std::string_view name, Write write) {
    attr_open(out, name);
    write();
    out += '"';
}

}  // namespace

void attr_i(std::string& out, std::string_view name, std::int32_t v) {
    attr_with(out, name, [&] { kit::put_int(out, v); });
}

void attr_trunc(std::string& out, std::string_view name, double v) {
    attr_with(out, name, [&] { kit::put_i(out, v); });
}

void attr_index(std::string& out, std::string_view name, std::uint64_t v) {
    attr_with(out, name, [&] { kit::put_uint(out, v); });
}

void attr_f2(std::string& out, std::string_view name, double v) {
    attr_with(out, name, [&] { kit::put_f2(out, v); });
}

void attr_text(std::string& out, std::string_view name, std::string_view text) {
    attr_with(out, name, [&] { kit::escape_xml(out, text); });
}

void attr_color(std::string& out, std::string_view name, std::uint32_t rgb) {
    attr_with(out, name, [&] { kit::put_hex_color(out, rgb); });
}

void attr_shortest(std::string& out, std::string_view name, double v) {
    attr_with(out, name, [&] { kit::put_shortest(out, v); });
}

void attr_raw(std::string& out, std::string_view name, std::string_view text) {
    attr_with(out, name, [&] { out += text; });
}

}  // namespace tarn::common
