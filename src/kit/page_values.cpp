/*
 * Writes numbers and caller texts in the forms a page takes: the put_ functions append to the
 * string given, the others return a new one.
 */
#include "kit/page_values.h"

#include <cmath>

#include "kit/json_string.h"
#include "kit/numfmt.h"

namespace tarn::kit {

void put_num(std::string& out, double v) {
    if (std::isnan(v)) out += "NaN";
    else if (std::isinf(v)) out += v > 0 ? "inf" : "-inf";
    else put_shortest(out, v);
}

std::string num(double v) {
    std::string out;
    put_num(out, v);
    return out;
}

void put_script_str(std::string& out, std::string_view s) { put_json_str(out, s); }

std::string script_str(std::string_view s) { return json_str(s); }

std::string style_text(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Only '<' is replaced; other bytes, '&' included, pass unchanged: "a<b" becomes "a&lt;b".
        if (c == '<') out += "&lt;";
        else out += c;
    }
    return out;
}

}  // namespace tarn::kit
