// Reading member values straight into the record fields. Lists are read element
// by element from the JSON reader into their typed vectors, so a large request
// never builds a generic JSON tree for its data; only values whose field takes
// a JSON object (annotations) or that have lenient readers go through a generic
// value first. Fault texts and their order are those of a two-step read (generic
// value, then conversion): a conversion fault is only noted, the value is read
// to its end, and the caller reports noted faults after the whole object.

#include "services/plot/chart_input/request_fields.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/plot/chart_input/convert.h"
#include "services/plot/chart_input/lenient.h"

namespace tarn::chart_input {
namespace {

using json::Reader;
using json::Value;

// Levels open around a member value: the request object.
constexpr int MEMBER_DEPTH = 1;

// ---- element readers: one value at `depth` open levels into `out` ----------
// All return false only on a syntax fault; a conversion fault goes to `fault`.

bool starts_number(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// A null element of a list of numbers stands for a missing value, which is
// drawn as 0, the number the clean-up step writes for a bare NaN: one missing
// value must not blank the whole chart. (A null standing for a whole field
// still leaves it absent; lists of other kinds still refuse null elements.)
bool read_missing_number(Reader& r, int depth, Value& scratch) {
    return r.peek() == 'n' && !r.at_end() && r.read_value(scratch, depth) && scratch.is_null();
}

// Numbers, the bulk of request data, are read straight into the field; only
// other values (which the field refuses) go through a generic value. Only
// list elements reach here: a null field is handled before.
bool read_elem(Reader& r, int depth, double& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (starts_number(r.peek()) && !r.at_end()) {
        json::Number num;
        if (!r.read_number(num)) return false;
        switch (num.kind) {
        case json::Kind::UInt: out = static_cast<double>(num.u); break;
        case json::Kind::Int: out = static_cast<double>(num.i); break;
        default: out = num.d; break;
        }
        return true;
    }
    if (r.peek() == 'n') {
        if (!read_missing_number(r, depth, scratch)) return false;
        out = 0.0;
        return true;
    }
    if (!r.read_value(scratch, depth)) return false;
    convert(scratch, out, fault);
    return true;
}

template <class T>
requires std::is_arithmetic_v<T>
bool read_elem(Reader& r, int depth, T& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (starts_number(r.peek()) && !r.at_end()) {
        json::Number num;
        if (!r.read_number(num)) return false;
        Value v;
        switch (num.kind) {
        case json::Kind::UInt: v.v = num.u; break;
        case json::Kind::Int: v.v = num.i; break;
        default: v.v = num.d; break;
        }
        convert(v, out, fault);
        return true;
    }
    if constexpr (!std::is_same_v<T, bool>) {
        if (r.peek() == 'n') {
            if (!read_missing_number(r, depth, scratch)) return false;
            out = 0;
            return true;
        }
    }
    if (!r.read_value(scratch, depth)) return false;
    convert(scratch, out, fault);
    return true;
}

bool read_elem(Reader& r, int depth, std::string& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() == '"') return r.read_string(out);
    if (!r.read_value(scratch, depth)) return false;
    convert(scratch, out, fault);
    return true;
}

bool read_elem(Reader& r, int depth, std::optional<std::string>& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() == '"') return r.read_string(out.emplace());
    if (!r.read_value(scratch, depth)) return false;
    if (scratch.is_null()) {
        out.reset();
        return true;
    }
    convert(scratch, out.emplace(), fault);
    return true;
}

bool read_elem(Reader& r, int depth, Annotation& out, std::string& fault, Value& scratch) {
    if (!r.read_value(scratch, depth)) return false;
    convert(scratch, out, fault);
    return true;
}

// Lists of numbers, the bulk of large requests.
bool read_elem(Reader& r, int depth, std::vector<double>& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() != '[') {
        if (!r.read_value(scratch, depth)) return false;
        fault = invalid_type(scratch, "a sequence");
        return true;
    }
    Reader::Step step = r.open_array(depth);
    // A long list of numbers is counted first, so that its storage is taken
    // once instead of growing (and moving) step by step.
    if (step == Reader::Step::Item && starts_number(r.peek())) out.reserve(r.flat_list_length());
    while (step == Reader::Step::Item) {
        // Runs of numbers in one go; the element after a run is not a number.
        if (fault.empty()) step = r.read_number_elements(out);
        if (step != Reader::Step::Item) break;
        if (!fault.empty()) {
            if (!r.skip_value(depth + 1)) return false;  // refused already: only well-formedness counts
        } else {
            double d;
            if (!read_elem(r, depth + 1, d, fault, scratch)) return false;
            if (fault.empty()) out.push_back(d);
        }
        step = r.after_element();
    }
    return step == Reader::Step::End;
}

// Lists of texts: each element is built in place from the text when it needs
// no unescaping; anything else goes through the reader's string step.
bool read_elem(Reader& r, int depth, std::vector<std::string>& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() != '[') {
        if (!r.read_value(scratch, depth)) return false;
        fault = invalid_type(scratch, "a sequence");
        return true;
    }
    Reader::Step step = r.open_array(depth);
    // Texts move when a growing list is reallocated: a list of short texts,
    // where moving them is a good part of the work, is counted first.
    if (step == Reader::Step::Item && r.short_string_follows()) out.reserve(r.flat_list_length());
    for (; step == Reader::Step::Item; step = r.after_element()) {
        if (!fault.empty()) {
            if (!r.skip_value(depth + 1)) return false;  // refused already: only well-formedness counts
            continue;
        }
        if (r.peek() == '"') {
            if (!r.read_string_into(out)) return false;
            continue;
        }
        if (!read_elem(r, depth + 1, out.emplace_back(), fault, scratch)) return false;
        if (!fault.empty()) out.pop_back();
    }
    return step == Reader::Step::End;
}

template <class T>
bool read_elem(Reader& r, int depth, std::vector<T>& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() != '[') {
        if (!r.read_value(scratch, depth)) return false;
        fault = invalid_type(scratch, "a sequence");
        return true;
    }
    Reader::Step step = r.open_array(depth);
    for (; step == Reader::Step::Item; step = r.after_element()) {
        if (fault.empty()) {
            if (!read_elem(r, depth + 1, out.emplace_back(), fault, scratch)) return false;
            if (!fault.empty()) out.pop_back();
        } else if (!r.skip_value(depth + 1)) {  // refused already: only well-formedness counts
            return false;
        }
    }
    return step == Reader::Step::End;
}

// ---- field readers ----------------------------------------------------------

template <class T>
bool read_field(Reader& r, std::optional<T>& field, std::string& fault) {
    Value scratch;
    r.skip_ws();
    if (r.peek() == 'n') {  // only null starts with n
        if (!r.read_value(scratch, MEMBER_DEPTH)) return false;
        field.reset();
        return true;
    }
    T value{};
    if (!read_elem(r, MEMBER_DEPTH, value, fault, scratch)) return false;
    if (fault.empty()) field = std::move(value);
    return true;
}

template <auto Member>
bool read_arg(ChartRequest& q, Reader& r, std::string& fault) {
    return read_field(r, q.args.*Member, fault);
}

template <auto Member>
bool read_opt_strict(ChartRequest& q, Reader& r, std::string& fault) {
    return read_field(r, q.opts.*Member, fault);
}

template <auto Member>
bool read_opt_pixels(ChartRequest& q, Reader& r, std::string& fault) {
    Value v;
    r.skip_ws();
    if (!r.read_value(v, MEMBER_DEPTH)) return false;
    if (v.is_null()) {
        (q.opts.*Member).reset();
        return true;
    }
    std::int32_t px = 0;
    if (convert_pixels(v, px, fault)) q.opts.*Member = px;
    return true;
}

template <auto Member>
bool read_opt_lenient_percent(ChartRequest& q, Reader& r, std::string&) {
    Value v;
    r.skip_ws();
    if (!r.read_value(v, MEMBER_DEPTH)) return false;
    q.opts.*Member = read_fill_opacity(v);
    return true;
}

template <auto Member>
bool read_opt_lenient_indices(ChartRequest& q, Reader& r, std::string&) {
    Value v;
    r.skip_ws();
    if (!r.read_value(v, MEMBER_DEPTH)) return false;
    q.opts.*Member = deser_opt_usize_vec(v);
    return true;
}

// ---- where a field lives, for typed data ------------------------------------

template <class Record, auto Member>
using FieldType = std::remove_reference_t<decltype(std::declval<Record&>().*Member)>;

template <auto Part, auto Member>
auto& field_of(ChartRequest& q) {
    return (q.*Part).*Member;
}

template <auto Part, auto Member, class Field>
Field* access(ChartRequest& q) {
    return &field_of<Part, Member>(q);
}

// The accessor of the field when it has the type `Field`, else null.
template <auto Part, class Record, auto Member, class Field>
constexpr Field* (*accessor())(ChartRequest&) {
    if constexpr (std::is_same_v<FieldType<Record, Member>, Field>) return &access<Part, Member, Field>;
    else return nullptr;
}

template <class T>
struct IntegerList : std::false_type {};
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct IntegerList<std::optional<std::vector<T>>> : std::true_type {
    using Item = T;
};

// The field from `values`, each of which must fit its integer type.
template <auto Part, auto Member, class T>
bool set_integers(ChartRequest& q, std::span<const std::int64_t> values) {
    std::vector<T> out;
    out.reserve(values.size());
    for (const std::int64_t v : values) {
        if (!std::in_range<T>(v)) return false;
        out.push_back(static_cast<T>(v));
    }
    field_of<Part, Member>(q) = std::move(out);
    return true;
}

template <auto Part, class Record, auto Member>
constexpr FieldRule with_access(FieldRule rule) {
    rule.numbers = accessor<Part, Record, Member, std::optional<NumberList>>();
    rule.number_rows = accessor<Part, Record, Member, std::optional<std::vector<NumberList>>>();
    rule.texts = accessor<Part, Record, Member, std::optional<TextList>>();
    using Field = FieldType<Record, Member>;
    if constexpr (IntegerList<Field>::value)
        rule.integers = &set_integers<Part, Member, typename IntegerList<Field>::Item>;
    return rule;
}

// ---- tables -----------------------------------------------------------------

#define TARN_ARG(name, slot)                                       \
    with_access<&ChartRequest::args, ChartArgs, &ChartArgs::name>( \
        FieldRule{#name, #name, FieldGroup::Data, slot, &read_arg<&ChartArgs::name>})
#define TARN_ARG_AS(key, name, slot)                               \
    with_access<&ChartRequest::args, ChartArgs, &ChartArgs::name>( \
        FieldRule{#key, #name, FieldGroup::Data, slot, &read_arg<&ChartArgs::name>})

// In the record's matching order.
const std::array<FieldRule, 44> DATA_RULES = {{
    TARN_ARG(labels, 0),
    TARN_ARG(values, 1),
    TARN_ARG(x, 2),
    TARN_ARG_AS(x_values, x, 2),
    TARN_ARG(y, 3),
    TARN_ARG_AS(y_values, y, 3),
    TARN_ARG(z, 4),
    TARN_ARG_AS(z_values, z, 4),
    TARN_ARG(x_labels, 5),
    TARN_ARG(series, 6),
    TARN_ARG(matrix, 7),
    TARN_ARG(parents, 8),
    TARN_ARG(categories, 9),
    TARN_ARG(categories2, 10),
    TARN_ARG(x_categories, 11),
    TARN_ARG(y_categories, 12),
    TARN_ARG(category_series, 13),
    TARN_ARG(open, 14),
    TARN_ARG(high, 15),
    TARN_ARG(low, 16),
    TARN_ARG(close, 17),
    TARN_ARG(volume, 18),
    TARN_ARG(sizes, 19),
    TARN_ARG(overlay, 20),
    TARN_ARG(left, 21),
    TARN_ARG(right, 22),
    TARN_ARG(start, 23),
    TARN_ARG(end, 24),
    TARN_ARG(size, 25),
    TARN_ARG(charts, 26),
    TARN_ARG(value, 27),
    TARN_ARG(lats, 28),
    TARN_ARG(lons, 29),
    TARN_ARG(axes, 30),
    TARN_ARG(words, 31),
    TARN_ARG(frequencies, 32),
    TARN_ARG(data, 33),
    TARN_ARG(mesh_i, 34),
    TARN_ARG(mesh_j, 35),
    TARN_ARG(mesh_k, 36),
    TARN_ARG(u, 37),
    TARN_ARG(v, 38),
    TARN_ARG(w, 39),
    TARN_ARG(field, 40),
}};

#undef TARN_ARG
#undef TARN_ARG_AS

// Slots are filled in by position when the index is built. Options with a
// lenient reader of their own are only ever read from a text.
#define TARN_OPT_RULE(key, type, reader)                                                         \
    std::string_view(#reader) == "strict"                                                        \
        ? with_access<&ChartRequest::opts, ChartOpts, &ChartOpts::key>(                          \
              FieldRule{#key, #key, FieldGroup::Option, 0, &read_opt_##reader<&ChartOpts::key>}) \
        : FieldRule{#key, #key, FieldGroup::Option, 0, &read_opt_##reader<&ChartOpts::key>},
const FieldRule OPTION_RULES_IN_ORDER[] = {TARN_CHART_OPTS(TARN_OPT_RULE)};
#undef TARN_OPT_RULE

static_assert(std::size(OPTION_RULES_IN_ORDER) == OPTION_FIELD_COUNT);

struct KeyIndex {
    std::array<FieldRule, OPTION_FIELD_COUNT> options{};
    std::array<std::string_view, DATA_RULES.size()> data_names{};
    std::array<std::string_view, OPTION_FIELD_COUNT> option_names{};
    std::unordered_map<std::string_view, const FieldRule*> by_key;

    KeyIndex() {
        by_key.reserve(2 * (DATA_RULES.size() + OPTION_FIELD_COUNT));
        for (std::size_t i = 0; i < DATA_RULES.size(); ++i) {
            data_names[i] = DATA_RULES[i].key;
            by_key.emplace(DATA_RULES[i].key, &DATA_RULES[i]);
        }
        for (std::size_t i = 0; i < OPTION_FIELD_COUNT; ++i) {
            options[i] = OPTION_RULES_IN_ORDER[i];
            options[i].slot = static_cast<std::uint16_t>(i);
            option_names[i] = options[i].key;
            by_key.emplace(options[i].key, &options[i]);
        }
    }
};

const KeyIndex& key_index() {
    static const KeyIndex index;
    return index;
}

}  // namespace

const FieldRule* find_field_rule(std::string_view key) {
    const auto& by_key = key_index().by_key;
    auto it = by_key.find(key);
    return it == by_key.end() ? nullptr : it->second;
}

namespace {
// In ascending byte order (binary search).
constexpr std::string_view METHOD_FIELD_KEYS[] = {
    "background",      "bar_gap",        "caption",  "color_hex",  "delta_labels", "despine",
    "diff_from_mean",  "export_button",  "gap",      "gridlines",  "height",       "hover_json",
    "legend_position", "log_scale",      "no_value", "no_x_axis",  "no_y_axis",    "orientation3d",
    "palette",         "pct_of_total",   "size",     "sort_order", "subtitle",     "title_color",
    "value_labels",    "watermark_text", "width",    "x_label",    "y_label",      "zscore_heat",
};
static_assert(std::ranges::is_sorted(METHOD_FIELD_KEYS));
}  // namespace

bool is_method_field(std::string_view key) {
    return std::binary_search(std::begin(METHOD_FIELD_KEYS), std::end(METHOD_FIELD_KEYS), key);
}

std::span<const std::string_view> data_keys() { return key_index().data_names; }

std::span<const std::string_view> option_keys() { return key_index().option_names; }

}  // namespace tarn::chart_input
