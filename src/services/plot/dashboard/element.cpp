/*
 * Writes canvas elements as JSON and reads them back, driven by the field list that an element
 * kind offers through `K::fields`. An element is an object with a single key, the kind's name,
 * whose value is the body. Writing visits the variant and walks the live body; reading turns the
 * name into a kind number, picks that kind's body reader and fills a record through a table of
 * names, types and offsets. This depends on a kind's fields being walked in the same order every
 * time and on KIND_NAMES following the order of `El::Kinds`. Faults are recorded in the reader and
 * passed up as false.
 */
#include "services/plot/dashboard/element.h"

#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include "services/plot/dashboard/json_read.h"

namespace tarn::dashboard {

namespace json = kit::json;

namespace {

// ---- writing -------------------------------------------------------------

// Writes the fields of one record in order, each after its key line.
struct FieldWriter {
    json::PrettyWriter& w;
    const json::KeyLines& lines;
    // Fields are matched to key lines by position and the name argument is ignored, so the walk
    // must follow the order in which `lines` was made. The count starts at 0, so every record
    // needs a fresh writer.
    std::size_t next = 0;
    void key() { w.key_line(lines, next++); }
    void operator()(std::string_view, const std::string& v) {
        key();
        w.string(v);
    }
    void operator()(std::string_view, double v) {
        key();
        w.number(v);
    }
    void operator()(std::string_view, std::int64_t v) {
        key();
        w.integer(v);
    }
    void operator()(std::string_view, std::uint64_t v) {
        key();
        w.uinteger(v);
    }
    void operator()(std::string_view, Layer v) {
        key();
        // Any value other than `Bg` is written as "Fg".
        w.string(v == Layer::Bg ? "Bg" : "Fg");
    }
    // Points become nested pairs: (1, 2) and (3, 4) are written as [[1, 2], [3, 4]].
    void operator()(std::string_view, const Points& pts) {
        key();
        w.begin_array();
        for (const Pt& p : pts) {
            w.begin_array();
            w.number(p.x);
            w.number(p.y);
            w.end_array();
        }
        w.end_array();
    }
};

// ---- reading -------------------------------------------------------------

// One default record per kind, whose fields are walked for their names.
template <class K>
const K& proto() {
    // Lives until the program ends, so references to it stay valid. Its field values are never
    // read, only their names, types and positions.
    static const K record{};
    return record;
}

// The most fields a kind has (`Text`).
constexpr std::size_t MAX_FIELDS = 14;

bool read_points(json::Reader& r, int depth, Points& out) {
    // Reading replaces the list, so points from a default record or an earlier read do not remain
    // in front of the new ones.
    out.clear();
    return json_read::array(r, depth, "a sequence", [&](int d) {
        double xy[2];
        if (!json_read::numbers(r, d, xy, 2)) return false;
        out.push_back({xy[0], xy[1]});
        return true;
    });
}

constexpr std::string_view LAYER_NAMES = "`Bg` or `Fg`";

// On an unknown name `out` is left as it was and the fault goes into the reader.
bool layer_of_name(json::Reader& r, const std::string& text, Layer& out) {
    if (text == "Bg") out = Layer::Bg;
    else if (text == "Fg") out = Layer::Fg;
    else return r.fail("unknown variant `" + text + "`, expected " + std::string(LAYER_NAMES));
    return true;
}

// Where each field of a kind lies in its record and how it reads: found
// once per kind by walking the field list of a default record, so reading a
// field is one table look-up instead of a walk.
enum class FieldType : std::uint8_t { Text, F64, I64, U64, LayerName, PointList };

template <class T>
constexpr FieldType type_of() {
    // The last branch takes every type not named before it as a point list. A new field type needs
    // its own branch here, an enumerator and a case in `read_field`.
    if constexpr (std::is_same_v<T, std::string>) return FieldType::Text;
    else if constexpr (std::is_same_v<T, double>) return FieldType::F64;
    else if constexpr (std::is_same_v<T, std::int64_t>) return FieldType::I64;
    else if constexpr (std::is_same_v<T, std::uint64_t>) return FieldType::U64;
    else if constexpr (std::is_same_v<T, Layer>) return FieldType::LayerName;
    else return FieldType::PointList;
}

template <class K>
struct FieldTable {
    std::array<std::string_view, MAX_FIELDS> names{};
    std::array<FieldType, MAX_FIELDS> types{};
    std::array<std::size_t, MAX_FIELDS> offsets{};
    std::size_t count = 0;
    FieldTable() {
        const K& record = proto<K>();
        // Offsets are measured on the default record and later applied to other records of the
        // same type, which share its layout. The walk must therefore hand out references to the
        // members themselves, not to temporaries.
        const char* base = reinterpret_cast<const char*>(&record);
        K::fields(record, [&](std::string_view name, const auto& value) {
            // There is no bounds check here, so MAX_FIELDS has to be at least the field count of
            // the largest kind.
            names[count] = name;
            types[count] = type_of<std::decay_t<decltype(value)>>();
            offsets[count] = static_cast<std::size_t>(reinterpret_cast<const char*>(&value) - base);
            ++count;
        });
    }
};

template <class T>
T& field_at(void* body, std::size_t offset) {
    // `T` must be the type recorded for this offset; the cast itself cannot notice a mismatch.
    return *reinterpret_cast<T*>(static_cast<char*>(body) + offset);
}

// Reads field `index` of a record of kind `K` at `body`.
template <class K>
bool read_field(json::Reader& r, int depth, const FieldTable<K>& table, K& body, std::size_t index) {
    // `index` is the field's position in the table's name list, which is the list the record
    // reader matches keys against.
    const std::size_t at = table.offsets[index];
    switch (table.types[index]) {
    case FieldType::Text: return json_read::text(r, depth, field_at<std::string>(&body, at));
    case FieldType::F64: return json_read::f64(r, depth, field_at<double>(&body, at));
    case FieldType::I64: return json_read::i64(r, depth, field_at<std::int64_t>(&body, at));
    case FieldType::U64: return json_read::u64(r, depth, field_at<std::uint64_t>(&body, at));
    case FieldType::LayerName: return deserialize_layer(r, depth, field_at<Layer>(&body, at));
    case FieldType::PointList: return read_points(r, depth, field_at<Points>(&body, at));
    }
    // Each enumerator returns above; this line only gives the remaining path a value.
    return false;
}

// The body of kind `K`: an object of its fields or an array of all of them.
template <class K>
bool read_body(json::Reader& r, int depth, std::size_t kind, El& out) {
    // Built on the first read of this kind and shared afterwards; the language makes the
    // initialisation of a local static thread-safe.
    static const FieldTable<K> fields;
    // Filled aside and moved into `out` only after the whole body has been read, so a fault in the
    // body leaves `out` unchanged.
    K body{};
    // Keeping the text from the first call is right because one `K` is always called with the same
    // `kind`: the reader table pairs them by position.
    static const std::string struct_name = "struct variant El::" + std::string(KIND_NAMES[kind]);
    if (!json_read::record(r, depth, struct_name, fields.names.data(), fields.count, fields.count,
                           [&](std::size_t f, int d) { return read_field(r, d, fields, body, f); }))
        return false;
    out.v = std::move(body);
    return true;
}

using BodyReader = bool (*)(json::Reader&, int, std::size_t, El&);

template <std::size_t... I>
constexpr std::array<BodyReader, KIND_COUNT> body_readers(std::index_sequence<I...>) {
    return {&read_body<std::variant_alternative_t<I, El::Kinds>>...};
}
constexpr auto BODY_READERS = body_readers(std::make_index_sequence<KIND_COUNT>{});

std::size_t kind_of_name(std::string_view name) {
    for (std::size_t k = 0; k < KIND_COUNT; ++k)
        if (KIND_NAMES[k] == name) return k;
    // SIZE_MAX means no such kind and must be tested for before the result is used as an index.
    return SIZE_MAX;
}

std::string unknown_kind(const std::string& text) {
    std::string m = "unknown variant `" + text + "`, expected one of ";
    for (std::size_t k = 0; k < KIND_COUNT; ++k) {
        if (k > 0) m += ", ";
        m += '`';
        m += KIND_NAMES[k];
        m += '`';
    }
    return m;
}

}  // namespace

std::string_view El::kind_name() const { return KIND_NAMES[v.index()]; }

bool El::operator==(const El& other) const {
    if (v.index() != other.v.index()) return false;
    // Field by field, floats compared by their bits so NaN equals NaN and
    // -0.0 differs from 0.0: equal elements write the same text.
    return std::visit(
        [&](const auto& a) {
            using K = std::decay_t<decltype(a)>;
            // The index comparison above guarantees that `other` holds the same kind; otherwise
            // `std::get` would throw.
            const K& b = std::get<K>(other.v);
            std::array<const void*, MAX_FIELDS> rhs{};
            std::size_t n = 0;
            // The first walk collects the addresses of one record's fields, and the second pairs
            // them by position with the other's. Both walk the same `K`, so the cast back from
            // `void*` meets the right type.
            K::fields(b, [&](std::string_view, const auto& value) { rhs[n++] = &value; });
            std::size_t k = 0;
            bool same = true;
            K::fields(a, [&](std::string_view, const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // `k` has to advance for every field, even after a difference was found, or later
                // fields would be paired with the wrong type.
                const T& o = *static_cast<const T*>(rhs[k++]);
                if constexpr (std::is_same_v<T, double>) {
                    same = same && std::memcmp(&value, &o, sizeof(double)) == 0;
                } else if constexpr (std::is_same_v<T, Points>) {
                    // Sizes are compared first because the loop reads `o` up to the size of
                    // `value`.
                    if (value.size() != o.size()) same = false;
                    for (std::size_t i = 0; same && i < value.size(); ++i)
                        same = std::memcmp(&value[i], &o[i], sizeof(Pt)) == 0;
                } else {
                    same = same && value == o;
                }
            });
            return same;
        },
        v);
}

// The key lines of kind `K` at `depth`, made on first use per thread (a
// state writes every body at the same depth, so the last one is kept).
template <class K>
const json::KeyLines& key_lines(int depth) {
    // One set per kind and thread, so no lock is needed. The returned reference holds only until
    // the same thread asks for this kind at another depth, which replaces the set.
    thread_local std::unique_ptr<json::KeyLines> kept;
    if (!kept || kept->depth() != depth) {
        static const FieldTable<K> table;
        kept = std::make_unique<json::KeyLines>(std::span(table.names.data(), table.count), depth);
    }
    return *kept;
}

// A circle comes out as {"Circle": {"cx": ...}}, the outer object holding nothing but the kind's
// name and its body.
void El::serialize(const El& el, json::PrettyWriter& w) {
    w.begin_object();
    w.key(el.kind_name());
    w.begin_object();
    std::visit(
        [&](const auto& body) {
            using K = std::decay_t<decltype(body)>;
            // The depth is taken after both objects are open, so the key lines get the indentation
            // of the body's fields.
            K::fields(body, FieldWriter{w, key_lines<K>(w.depth())});
        },
        el.v);
    w.end_object();
    w.end_object();
}

bool El::deserialize(json::Reader& r, int depth, El& out) {
    r.skip_ws();
    const char c = r.peek();
    if (c == '"') {
        std::string text;
        // A bare string is a fault either way; it is read only to choose the message, since a
        // known kind lacks its body and an unknown one is reported by name.
        if (!r.read_string(text)) return false;
        if (kind_of_name(text) != SIZE_MAX) return r.fail("invalid type: unit variant, expected struct variant");
        return r.fail(unknown_kind(text));
    }
    if (c != '{') {
        if (r.at_end()) return r.fail(json::faults::EOF_VALUE);
        return r.fail_at("expected value", r.pos() + 1);
    }
    json::Reader::Step step = r.open_object(depth);
    if (step == json::Reader::Step::Fault) return false;
    // An empty object names no kind.
    if (step == json::Reader::Step::End) return r.fail("expected value");
    std::string key;
    if (!r.read_key(key)) return false;
    const std::size_t kind = kind_of_name(key);
    if (kind == SIZE_MAX) return r.fail(unknown_kind(key));
    // The body sits one level inside the element's object, hence the extra depth.
    if (!BODY_READERS[kind](r, depth + 1, kind, out)) return false;
    // Only one key is allowed, so a comma after the body is a fault. By then `out` already holds
    // the new body, and callers must not use it when the answer is false.
    r.skip_ws();
    if (r.at_end()) return r.fail(json::faults::EOF_OBJECT);
    if (r.peek() != '}') return r.fail_at("expected value", r.pos() + 1);
    r.advance();
    return true;
}

bool El::deserialize_list(json::Reader& r, int depth, std::vector<El>& out) {
    r.skip_ws();
    if (r.peek() != '[') return json_read::wrong_type(r, depth, "a sequence");
    // Collected aside, so `out` keeps its former contents when any element fails, including one
    // that was only partly read.
    std::vector<El> list;
    json::Reader::Step step = r.open_array(depth);
    for (; step == json::Reader::Step::Item; step = r.after_element()) {
        if (!El::deserialize(r, depth + 1, list.emplace_back())) return false;
    }
    // The loop stops both at the end of the array and at a fault; only the first may hand over the
    // list.
    if (step == json::Reader::Step::Fault) return false;
    out = std::move(list);
    return true;
}

// Accepts two spellings, "Fg" and {"Fg": null}. The writer here produces the plain string.
bool deserialize_layer(json::Reader& r, int depth, Layer& out) {
    r.skip_ws();
    const char c = r.peek();
    if (c == '"') {
        std::string text;
        if (!r.read_string(text)) return false;
        return layer_of_name(r, text, out);
    }
    if (c != '{') {
        if (r.at_end()) return r.fail(json::faults::EOF_VALUE);
        return r.fail_at("expected value", r.pos() + 1);
    }
    json::Reader::Step step = r.open_object(depth);
    if (step == json::Reader::Step::Fault) return false;
    if (step == json::Reader::Step::End) return r.fail("expected value");
    std::string key;
    if (!r.read_key(key)) return false;
    // `out` is set before the null and the closing brace are checked, so it may have changed even
    // when the answer is false.
    if (!layer_of_name(r, key, out)) return false;
    r.skip_ws();
    // In JSON only null starts with an n, so one letter settles the type; `read_value` then has to
    // accept the whole word.
    if (r.peek() != 'n') return json_read::wrong_type(r, depth + 1, "unit");
    json::Value unit;
    if (!r.read_value(unit, depth + 1)) return false;
    r.skip_ws();
    if (r.at_end()) return r.fail(json::faults::EOF_OBJECT);
    if (r.peek() != '}') return r.fail_at("expected value", r.pos() + 1);
    r.advance();
    return true;
}

bool elements_from_text(std::string_view text, std::vector<El>& out, json::Error& error) {
    json::Reader r(text);
    // The list must read before the document's end is checked. If only that second check fails,
    // `out` has already been replaced, so its contents count only when the answer is true.
    const bool ok = El::deserialize_list(r, 0, out) && json_read::at_document_end(r);
    if (!ok) error = r.error();
    return ok;
}

// Produces a bare array at the top level, the form `elements_from_text` expects.
std::string elements_to_text(const std::vector<El>& elements) {
    std::string out;
    json::PrettyWriter w(out);
    w.begin_array();
    for (const El& el : elements) El::serialize(el, w);
    w.end_array();
    w.finish();
    return out;
}

}  // namespace tarn::dashboard
