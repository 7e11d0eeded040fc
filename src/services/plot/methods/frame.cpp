/*
 * Turns the JSON arguments of a method call into a list of typed values and runs the method on a
 * page with them. `read_request` makes one `Arg` per parameter, in the order of `m.call`: it finds
 * the member's text, checks its first byte, parses it, and falls back to the road default when no
 * fitting value results. The method then reads the list by position through `Args`. `m.call` and
 * `m.doc.params` describe the same parameters and must stay aligned, since one index serves both.
 */
#include "services/plot/methods/frame.h"

#include <cmath>
#include <limits>
#include <utility>

#include "kit/css_colour.h"
#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"

namespace tarn::methods {

namespace json = kit::json;

namespace {

// The value at position `i` if it is held as a `T`; null when the position is past the end or the
// value is of another kind or absent. The accessors of `Args` build on this and so need no range
// checks of their own.
template <class T>
const T* get(std::span<const Arg> v, std::size_t i) {
    return i < v.size() ? std::get_if<T>(&v[i]) : nullptr;
}

bool is_unsigned(Width w) { return w == Width::U32 || w == Width::U64; }

// An integer of a JSON value written as one (no fraction, no exponent).
std::optional<std::int64_t> as_int(const json::Value& v) {
    if (v.kind() == json::Kind::Int) return std::get<std::int64_t>(v.v);
    if (v.kind() == json::Kind::UInt) {
        const std::uint64_t u = std::get<std::uint64_t>(v.v);
        // An unsigned value above the signed maximum is reported as nothing rather than wrapped to
        // a negative number.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
    }
    return std::nullopt;
}

// A JSON value of the parameter's kind, or absent.
Arg read_value(const json::Value& v, Type t, Width w) {
    // A value of the wrong kind leaves the switch and comes back as the empty alternative, which
    // callers take as "use the default". Lists are more lenient: an unfitting item is left out and
    // the rest are kept.
    switch (t) {
    case Type::Float:
        if (v.is_number()) return v.as_double();
        break;
    case Type::Int:
        // 32-bit parameters keep the low 32 bits of the 64-bit value read.
        if (is_unsigned(w) && v.kind() == json::Kind::UInt) {
            const std::uint64_t u = std::get<std::uint64_t>(v.v);
            // 4294967297 becomes 1 for a 32-bit parameter. The result stays a 64-bit integer in
            // the `Arg`, so the accessors need to know just one unsigned type.
            return w == Width::U64 ? u : (u & 0xFFFFFFFFu);
        } else if (std::optional<std::int64_t> i = as_int(v); i && !is_unsigned(w)) {
            // The low 32 bits are read as signed: 4294967295 becomes -1. Widening back to 64 bits
            // keeps a single signed type in the `Arg`.
            return w == Width::I32 ? std::int64_t{static_cast<std::int32_t>(static_cast<std::uint32_t>(*i))} : *i;
        }
        break;
    case Type::Str:
        if (v.is_string()) return v.as_string();
        break;
    case Type::Bool:
        if (v.is_bool()) return v.as_bool();
        break;
    case Type::IntList:
        if (v.is_array()) {
            // Integer lists keep their non-negative integer items.
            std::vector<std::uint64_t> out;
            for (const json::Value& item : v.as_array())
                if (item.kind() == json::Kind::UInt) {
                    const std::uint64_t u = std::get<std::uint64_t>(item.v);
                    out.push_back(w == Width::U32 ? (u & 0xFFFFFFFFu) : u);
                }
            return out;
        }
        break;
    case Type::StrList:
        if (v.is_array()) {
            std::vector<std::string> out;
            // Dropped items close up the list, so positions can shift: ["a", 1, "b"] gives "a",
            // "b".
            for (const json::Value& item : v.as_array())
                if (item.is_string()) out.push_back(item.as_string());
            return out;
        }
        break;
    case Type::FloatList:
        if (v.is_array()) {
            std::vector<double> out;
            for (const json::Value& item : v.as_array())
                if (item.is_number()) out.push_back(item.as_double());
            return out;
        }
        break;
    case Type::FloatLists:
        if (v.is_array()) {
            // A list of number lists keeps its list items, each with its numbers.
            std::vector<std::vector<double>> out;
            for (const json::Value& item : v.as_array())
                if (item.is_array()) {
                    // An inner list without numbers still yields an empty row: [[1, "x"], 3, []]
                    // gives two rows, {1} and {}.
                    std::vector<double>& row = out.emplace_back();
                    for (const json::Value& x : item.as_array())
                        if (x.is_number()) row.push_back(x.as_double());
                }
            return out;
        }
        break;
    case Type::Chart:
        // A request holds no chart: the parameter takes its road default.
        break;
    }
    return {};
}

// The zero of a type: what a parameter without a stated road default takes.
Arg zero_of(Type t, bool optional, Width w) {
    // An optional parameter stays absent, so the method can tell "not given" from a real zero or
    // empty text.
    if (optional) return {};
    switch (t) {
    case Type::Float: return 0.0;
    case Type::Int: return is_unsigned(w) ? Arg{std::uint64_t{0}} : Arg{std::int64_t{0}};
    case Type::Str:
    case Type::Chart: return std::string();
    case Type::Bool: return false;
    case Type::IntList: return std::vector<std::uint64_t>{};
    case Type::StrList: return std::vector<std::string>{};
    case Type::FloatList: return std::vector<double>{};
    case Type::FloatLists: return std::vector<std::vector<double>>{};
    }
    return {};
}

// A default literal (JSON) read as a value of the parameter's kind.
Arg literal_value(std::string_view literal, Type t, bool optional, Width w) {
    if (literal.empty()) return zero_of(t, optional, w);
    // Text that does not parse, a null and a literal of another kind end the same way, in the zero
    // of the type.
    std::optional<json::Value> v = json::parse(literal);
    if (!v || v->is_null()) return zero_of(t, optional, w);
    Arg out = read_value(*v, t, w);
    if (std::holds_alternative<std::monostate>(out)) return zero_of(t, optional, w);
    return out;
}

}  // namespace

double Args::f(std::size_t i) const {
    const double* p = get<double>(v_, i);
    return p ? *p : 0.0;
}
std::int64_t Args::i(std::size_t i) const {
    if (const std::int64_t* p = get<std::int64_t>(v_, i)) return *p;
    if (const std::uint64_t* p = get<std::uint64_t>(v_, i))
        return *p > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(*p);
    return 0;
}
std::uint64_t Args::u(std::size_t i) const {
    if (const std::uint64_t* p = get<std::uint64_t>(v_, i)) return *p;
    // A negative value gives 0 instead of wrapping to a huge unsigned one.
    if (const std::int64_t* p = get<std::int64_t>(v_, i)) return *p < 0 ? 0 : static_cast<std::uint64_t>(*p);
    return 0;
}
bool Args::b(std::size_t i) const {
    const bool* p = get<bool>(v_, i);
    return p ? *p : false;
}
std::string_view Args::s(std::size_t i) const {
    const std::string* p = get<std::string>(v_, i);
    // The view points into the stored string, so it must not be used after the argument list is
    // gone. The spans returned further down have the same limit.
    return p ? std::string_view(*p) : std::string_view();
}
std::optional<double> Args::opt_f(std::size_t i) const {
    if (!has(i)) return std::nullopt;
    return f(i);
}
std::optional<std::int64_t> Args::opt_i(std::size_t i) const {
    if (!has(i)) return std::nullopt;
    // `this->` is needed because the parameter `i` hides the method of the same name.
    return this->i(i);
}
std::optional<std::string_view> Args::opt_s(std::size_t i) const {
    if (!has(i)) return std::nullopt;
    return s(i);
}
std::span<const std::string> Args::strs(std::size_t i) const {
    const auto* p = get<std::vector<std::string>>(v_, i);
    return p ? std::span<const std::string>(*p) : std::span<const std::string>();
}
std::span<const double> Args::floats(std::size_t i) const {
    const auto* p = get<std::vector<double>>(v_, i);
    return p ? std::span<const double>(*p) : std::span<const double>();
}
std::span<const std::vector<double>> Args::float_lists(std::size_t i) const {
    const auto* p = get<std::vector<std::vector<double>>>(v_, i);
    return p ? std::span<const std::vector<double>>(*p) : std::span<const std::vector<double>>();
}
std::span<const std::uint64_t> Args::uints(std::size_t i) const {
    const auto* p = get<std::vector<std::uint64_t>>(v_, i);
    return p ? std::span<const std::uint64_t>(*p) : std::span<const std::uint64_t>();
}

std::optional<UnreadColour> unread_colour(const Method& m, std::span<const Arg> values) {
    // Stops at the first text that does not read as a colour, in parameter order and, for a list,
    // in item order. Absent values are neither a string nor a list of strings and pass unexamined.
    for (std::size_t i = 0; i < m.call.size() && i < values.size(); ++i) {
        if (!takes_colours(m.doc.params[i].name)) continue;
        if (const auto* text = std::get_if<std::string>(&values[i])) {
            if (!kit::read_css_colour(*text)) return UnreadColour{i, *text};
        } else if (const auto* texts = std::get_if<std::vector<std::string>>(&values[i])) {
            for (const std::string& t : *texts)
                if (!kit::read_css_colour(t)) return UnreadColour{i, t};
        }
    }
    return std::nullopt;
}

// Builds the header CPython recognises at the start of a docstring, from which `inspect` takes the
// signature, as in "f($self, text, size=12)". The "--" line and the blank line after it mark its
// end and must stay exactly so. A parameter without a Python default is written without "=".
std::string text_signature(const Method& m, std::string_view name) {
    std::string out(name);
    out += "($self";
    for (std::size_t i = 0; i < m.call.size(); ++i) {
        out += ", ";
        out += m.doc.params[i].name;
        if (m.call[i].py_default != nullptr) {
            out += '=';
            out += m.call[i].py_default;
        }
    }
    out += ")\n--\n\n";
    return out;
}

Arg python_default(const Method& m, std::size_t i) {
    // No Python default is read as an empty literal, which ends in the zero of the type, or in
    // absent for an optional parameter.
    const std::string_view lit = m.call[i].py_default != nullptr ? m.call[i].py_default : "";
    const std::string_view ty = m.doc.params[i].ty;
    const Type t = type_of(ty).value_or(Type::Str);
    const bool optional = is_optional(ty);
    const Width w = m.call[i].width;
    // Python literals are JSON apart from their three words.
    if (lit == "None") return {};
    if (lit == "True") return true;
    if (lit == "False") return false;
    if (t == Type::Float) {
        // "2" and "2.0" both mean the float 2.
        std::optional<json::Value> v = json::parse(lit);
        if (v && v->is_number()) return v->as_double();
    }
    return literal_value(lit, t, optional, w);
}

namespace {

// The first byte of a JSON value's text says its kind: a value of another
// kind than the parameter's is absent, whatever it holds, without reading it.
bool may_fit(char first, Type t) {
    // This is only a cheap filter: 1.5 passes for an integer parameter and is turned down later by
    // `read_value`. A null starts with 'n', which fits no type, so it counts as not given.
    switch (t) {
    case Type::Float:
    case Type::Int: return first == '-' || (first >= '0' && first <= '9');
    case Type::Str: return first == '"';
    case Type::Bool: return first == 't' || first == 'f';
    case Type::IntList:
    case Type::StrList:
    case Type::FloatList:
    case Type::FloatLists: return first == '[';
    case Type::Chart: return false;
    }
    return false;
}

// The value text of the last member named `name` of the object text `object`
// (a well-formed object), or nothing.
std::optional<std::string_view> last_member(std::string_view object, std::string_view name) {
    json::Reader r(object);
    r.skip_ws();
    if (r.peek() != '{') return std::nullopt;
    std::optional<std::string_view> found;
    std::string key;
    json::Reader::Step step = r.open_object(0);
    for (; step == json::Reader::Step::Item; step = r.after_member()) {
        if (!r.read_key(key)) return std::nullopt;
        r.skip_ws();
        // The start is taken after the blanks, so the text begins with the value's own first byte,
        // which `may_fit` relies on.
        const std::size_t start = r.pos();
        if (!r.skip_value(1)) return std::nullopt;
        // A later member overwrites an earlier one: for "a" in {"a":1,"a":2} the text is "2". It
        // is a view into `object`, not a copy.
        if (key == name) found = object.substr(start, r.pos() - start);
    }
    // A value already found is given up if the object does not end properly.
    return step == json::Reader::Step::End ? found : std::nullopt;
}

}  // namespace

std::vector<Arg> read_request(const Method& m, const records::MethodArgument& argument) {
    std::vector<Arg> out;
    out.reserve(m.call.size());
    for (std::size_t i = 0; i < m.call.size(); ++i) {
        const std::string_view name = m.doc.params[i].name;
        const std::string_view ty = m.doc.params[i].ty;
        const Type t = type_of(ty).value_or(Type::Str);
        const Width w = m.call[i].width;
        std::optional<std::string_view> given;
        // With a parameter name set, the JSON is that one parameter's value and the others take
        // their defaults. Without one, the JSON is an object that holds the parameters by name.
        if (!argument.parameter.empty()) {
            if (name == argument.parameter) given = argument.json;
        } else {
            given = last_member(argument.json, name);  // the last occurrence counts
        }
        Arg value;
        if (given && !given->empty() && may_fit(given->front(), t)) {
            if (const std::optional<json::Value> v = json::parse(*given)) value = read_value(*v, t, w);
        }
        // A missing value and one of the wrong kind are treated alike here. The result may still
        // be absent, namely for an optional parameter without a usable default.
        if (std::holds_alternative<std::monostate>(value))
            value = literal_value(m.call[i].road_default, t, is_optional(ty), w);
        out.push_back(std::move(value));
    }
    return out;
}

std::vector<Arg> read_request(const Method& m, std::string_view args_json) {
    // Text that is no JSON object gives no parameter.
    const std::optional<json::Value> parsed = json::parse(args_json);
    // Parsing the whole text first lets `last_member` count on a well-formed object. The empty
    // parameter name selects reading by member name.
    return read_request(m, records::MethodArgument{parsed && parsed->is_object() ? args_json : "{}", {}});
}

void run_request(const Method& m, html::Page& page, const records::MethodArgument& argument) {
    // The list must outlive the `Args` made from it, because the accessors hand out views into its
    // strings and vectors; as a local it lasts until the method returns.
    const std::vector<Arg> values = read_request(m, argument);
    // A `step` works on the page object directly and takes precedence; `fn` gets the page's text
    // and returns the new text.
    if (m.step != nullptr) {
        m.step(page, Args(values));
        return;
    }
    page.edit([&](std::string text) { return m.fn(std::move(text), Args(values)); });
}

std::string run_request(const Method& m, std::string page, std::string_view args_json) {
    const std::vector<Arg> values = read_request(m, args_json);
    // Calls `fn` without looking at `step`, so the method must have an `fn` to be run on plain
    // text.
    return m.fn(std::move(page), Args(values));
}

}  // namespace tarn::methods
