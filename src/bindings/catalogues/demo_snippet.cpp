#include "bindings/catalogues/demo_snippet.h"

namespace tarn::demos {

namespace {

// Column after which a comma inside a list may break the line.
constexpr std::size_t WRAP_COLUMN = 111;

bool is_word_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The variant with its first character in upper case. Every demo variant and
// scene name is ASCII (a test keeps it so), where upper case is one letter for
// one letter; any other first character is kept as it is.
std::string title_of(std::string_view variant) {
    std::string out(variant);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// True when `kwargs` already passes `{arg_name}="` as an argument of its own
// (not as the tail of a longer name such as `sub_variant`).
bool passes_argument(std::string_view kwargs, std::string_view arg_name) {
    std::string needle(arg_name);
    needle += "=\"";
    for (std::size_t at = kwargs.find(needle); at != std::string_view::npos; at = kwargs.find(needle, at + 1)) {
        if (at == 0 || !is_word_byte(kwargs[at - 1])) return true;
    }
    return false;
}

// The keywords with line breaks after list commas past the wrap column. Only
// commas inside brackets break: every argument starts on the line of the
// previous one.
std::string wrap_keywords(std::string_view kwargs) {
    std::string out;
    out.reserve(kwargs.size() + kwargs.size() / 64);
    bool in_text = false;
    long depth = 0;
    std::size_t column = 0;
    for (char c : kwargs) {
        out.push_back(c);
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
        if (c == '"') {
            in_text = !in_text;
            continue;
        }
        if (in_text) continue;
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (c == ',' && depth >= 1 && column >= WRAP_COLUMN) {
            out += "\n        ";
            column = 8;
        }
    }
    return out;
}

}  // namespace

std::string demo_snippet(std::string_view chart, std::string_view variant, const records::DemoRow& row,
                         std::string_view arg_name) {
    std::string extra;
    if (variant != "default" && variant != "basic" && !passes_argument(row.kwargs, arg_name)) {
        extra = ",\n    ";
        extra += arg_name;
        extra += "=\"";
        extra += variant;
        extra += '"';
    }
    std::string out = "import tarnwick as tw\n\nc = tw.";
    out += chart;
    out += "(\n    \"";
    out += title_of(variant);
    out += " demo\",\n    ";
    out += wrap_keywords(row.kwargs);
    out += extra;
    out += "\n)\n";
    return out;
}

}  // namespace tarn::demos
