// What every chart method shares: its row in the method table, the values its
// page function receives and the reading of request arguments.
//
// A chart method is one page function (page text and values in, new page text
// out) plus one row that describes its Python names and parameters. The Python
// wrappers, the request-key entries and the documentation records are all made
// from the rows, so adding a method is adding a page function and a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/plot/html/page.h"
#include "services/records/records.h"

namespace tarn::methods {

// The value kind of a parameter, read from its documented type.
// A `Chart` parameter arrives as the other chart's page text (a `std::string`).
enum class Type : std::uint8_t { Float, Int, Str, Bool, IntList, StrList, FloatList, FloatLists, Chart };

// The C++ width of an integer parameter (and of the items of an integer list).
enum class Width : std::uint8_t { None, I32, I64, U32, U64 };

// `ty` without its " | None" ending.
constexpr std::string_view base_type(std::string_view ty) {
    constexpr std::string_view OPT = " | None";
    if (ty.size() > OPT.size() && ty.substr(ty.size() - OPT.size()) == OPT) return ty.substr(0, ty.size() - OPT.size());
    return ty;
}
constexpr bool is_optional(std::string_view ty) { return base_type(ty).size() != ty.size(); }
// Nothing for a documented type the frame does not know.
constexpr std::optional<Type> type_of(std::string_view ty) {
    const std::string_view b = base_type(ty);
    if (b == "float") return Type::Float;
    if (b == "int") return Type::Int;
    if (b == "str") return Type::Str;
    if (b == "bool") return Type::Bool;
    if (b == "list[int]") return Type::IntList;
    if (b == "list[str]") return Type::StrList;
    if (b == "list[float]") return Type::FloatList;
    if (b == "list[list[float]]") return Type::FloatLists;
    if (b == "Chart") return Type::Chart;
    return std::nullopt;
}

// The calling side of one parameter; its name and documented type are in the
// method's documentation record, at the same position.
struct ParamCall {
    Width width = Width::None;
    // The default as a Python literal ("None", "True", "2.0", "\"right\""), or
    // null for a required parameter.
    const char* py_default = nullptr;
    // The default of the request road as a JSON literal; empty: the type's
    // own zero (0, "", false, an empty list, absent when optional).
    std::string_view road_default = {};
};

// One value handed to a page function. `monostate` is an absent optional
// value. Integers arrive as `int64_t` (signed widths) or `uint64_t`
// (unsigned widths), integer lists as `uint64_t` or `int64_t` items, a chart
// as its page text.
using Arg = std::variant<std::monostate, double, std::int64_t, std::uint64_t, bool, std::string, std::vector<double>,
                         std::vector<std::int64_t>, std::vector<std::uint64_t>, std::vector<std::string>,
                         std::vector<std::vector<double>>>;

// The values of one call, in parameter order, with typed readers. A reader
// asked for a kind the value does not hold gives that kind's zero.
class Args {
public:
    explicit Args(std::span<const Arg> values) : v_(values) {}
    std::size_t size() const { return v_.size(); }
    bool has(std::size_t i) const { return i < v_.size() && !std::holds_alternative<std::monostate>(v_[i]); }
    double f(std::size_t i) const;
    std::int64_t i(std::size_t i) const;
    std::uint64_t u(std::size_t i) const;
    bool b(std::size_t i) const;
    std::string_view s(std::size_t i) const;
    // The page of a `Chart` parameter.
    std::string_view page(std::size_t i) const { return s(i); }
    std::optional<double> opt_f(std::size_t i) const;
    std::optional<std::int64_t> opt_i(std::size_t i) const;
    std::optional<std::string_view> opt_s(std::size_t i) const;
    std::span<const std::string> strs(std::size_t i) const;
    std::span<const double> floats(std::size_t i) const;
    std::span<const std::vector<double>> float_lists(std::size_t i) const;
    std::span<const std::uint64_t> uints(std::size_t i) const;

private:
    std::span<const Arg> v_;
};

// A page function: the page text and the values in, the new page out. It
// never fails on content.
using PageFn = std::string (*)(std::string page, const Args& args);

// The same step on a page buffer, for a method that adds its text at an
// anchor of the page (the request road then records it instead of rewriting
// the page).
using PageStep = void (*)(html::Page& page, const Args& args);

// The page-buffer step of a method whose page function is written once for
// both forms (`template <class P> P f(P page, const Args&)`), its edits
// having a page-buffer form each.
template <html::Page (*F)(html::Page, const Args&)>
void as_step(html::Page& page, const Args& args) {
    page = F(std::move(page), args);
}

// One method: its documentation record (canonical name, parameters with
// their documented types, documented aliases), the calling side of each
// parameter, its Python names (the canonical name first), whether those names
// are request keys, and its page function.
struct Method {
    records::FnDoc doc;
    std::span<const ParamCall> call;
    std::span<const char* const> names;
    bool by_request;
    PageFn fn;
    // The parameter records the documentation serves, when they differ from
    // the Python parameters above (a type documented without the " | None"
    // that Python accepts, or no records at all); absent: `doc.params`.
    std::optional<std::span<const records::ParamDoc>> doc_params = std::nullopt;
    // The page-buffer form of `fn`, when the method has one.
    PageStep step = nullptr;
};

// True when a row is consistent: one calling side per documented parameter,
// known types, integer widths exactly on integer parameters, the defaults of
// a parameter list all trailing (as a Python signature requires) and at
// least its canonical name.
constexpr bool row_ok(const Method& m) {
    if (m.doc.params.size() != m.call.size() || m.names.empty()) return false;
    if (std::string_view(m.names[0]) != m.doc.name) return false;
    bool default_seen = false;
    for (std::size_t i = 0; i < m.call.size(); ++i) {
        const std::optional<Type> t = type_of(m.doc.params[i].ty);
        if (!t) return false;
        const bool integral = *t == Type::Int || *t == Type::IntList;
        if (integral != (m.call[i].width != Width::None)) return false;
        if (m.call[i].py_default != nullptr) default_seen = true;
        else if (default_seen) return false;
    }
    return true;
}

// Whether a parameter takes colour texts, by its name: "color", a
// "<role>_color" ("pos_color", "from_color", ...) or a "colors" list.
constexpr bool takes_colours(std::string_view name) {
    constexpr std::string_view COLOR = "color";
    if (name == COLOR || name == "colors") return true;
    return name.size() > COLOR.size() + 1 && name.substr(name.size() - COLOR.size() - 1) == "_color";
}

// A colour text of a call that names no colour: its parameter and the text.
struct UnreadColour {
    std::size_t param;
    std::string_view text;
};

// The first text given to a colour parameter (an item, for a list) that the
// kit's colour reader cannot read (`kit::read_css_colour`: the CSS colour
// names in any letter case, #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), hsl(),
// "transparent"), or nothing. An absent optional value is the method's own
// default and always reads.
std::optional<UnreadColour> unread_colour(const Method& m, std::span<const Arg> values);

// "name($self, a, b=1)\n--\n\n": the documentation text of a Python name,
// which carries its text signature and nothing else.
std::string text_signature(const Method& m, std::string_view name);

// The Python default of parameter `i` as a value (absent for `None`).
// Precondition: the parameter has a default.
Arg python_default(const Method& m, std::size_t i);

// The request road: reads the argument by the rules of request arguments
// (what cannot be used counts as absent and takes the road default) and runs
// the page function (its page-buffer form when it has one). Never fails.
std::vector<Arg> read_request(const Method& m, const records::MethodArgument& argument);
void run_request(const Method& m, html::Page& page, const records::MethodArgument& argument);

// The same with the argument object as a text (any text is accepted; one that
// is no JSON object gives no parameter).
std::vector<Arg> read_request(const Method& m, std::string_view args_json);
std::string run_request(const Method& m, std::string page, std::string_view args_json);

}  // namespace tarn::methods
