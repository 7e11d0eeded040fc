#include "services/ml/bindings/helpers.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "core/worker_pool.h"
#include "kit/number_runs.h"
#include "kit/numfmt.h"

namespace tarn::ml::helpers {

namespace {

// A list of JSON numbers appended to `out`; false (with `out` as it was) when
// an element is anything else.
bool append_numbers(const json::Array& list, std::vector<double>& out) {
    const std::size_t before = out.size();
    for (const json::Value& e : list) {
        if (!e.is_number()) {
            out.resize(before);
            return false;
        }
        out.push_back(e.as_double());
    }
    return true;
}

// Rows of a matrix value flattened into `flat`; the row count and the row
// lengths' facts alongside. False when the value is no usable matrix.
struct FlatRows {
    std::vector<double> flat;
    std::size_t rows = 0;
    std::size_t first_width = 0;
    bool even = true;
};

FlatRows read_matrix(const json::Value* v) {
    FlatRows out;
    if (v == nullptr || !v->is_array()) return out;
    const json::Array& list = v->as_array();
    bool all_lists = true;
    for (const json::Value& row : list) {
        if (!row.is_array() || !append_numbers(row.as_array(), out.flat)) {
            all_lists = false;
            break;
        }
        const std::size_t w = row.as_array().size();
        if (out.rows == 0) out.first_width = w;
        else if (w != out.first_width) out.even = false;
        ++out.rows;
    }
    if (all_lists) return out;
    out = FlatRows{};
    if (append_numbers(list, out.flat)) {
        out.rows = list.size();
        out.first_width = list.empty() ? 0 : 1;
    }
    return out;
}

// The member `key` of a record, else `fallback` (the lookup of `member_or`).
const CallMember* record_member(const Call& call, std::string_view key, std::string_view fallback) {
    const CallMember* found = call.find(key);
    return found != nullptr ? found : call.find(fallback);
}

// The matrix `key` (else `fallback`) of a call: a record's array read in
// place when it is a list of rows of numbers, any other member through its text.
FlatRows read_matrix(const Call& call, const json::Value& request, std::string_view key, std::string_view fallback) {
    if (!call.is_record()) return read_matrix(member_or(request, key, fallback));
    const CallMember* m = record_member(call, key, fallback);
    if (m == nullptr) return {};
    if (const NumberArray* a = m->array()) {
        FlatRows out;
        if (read_rows(*a, out.flat)) {
            out.rows = a->rows;
            out.first_width = a->rows > 0 ? a->cols : 0;
            return out;
        }
    }
    const json::Value v = m->value();
    return read_matrix(&v);
}

// The reader's description of a label value that is no list at all.
std::string not_a_list(const json::Value& v) { return "invalid type: " + json::describe(v) + ", expected a sequence"; }

void print_label_message(const char* wording, const std::string& description) {
    print_line(std::string("tarnwick ml: y_train/y present but failed to parse as ") + wording + ": " + description);
}

}  // namespace

void print_line(std::string_view line) {
    std::string whole(line);
    whole.push_back('\n');
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
}

const json::Value* member(const json::Value& v, std::string_view key) {
    if (!v.is_object()) return nullptr;
    const json::Value* found = nullptr;
    for (const json::Member& m : v.as_object())
        if (m.first == key) found = &m.second;
    return found;
}

const json::Value* member_or(const json::Value& v, std::string_view key, std::string_view fallback) {
    const json::Value* found = member(v, key);
    return found != nullptr ? found : member(v, fallback);
}

std::vector<std::vector<double>> parse_x2d(const json::Value& v, std::string_view key, std::string_view fallback) {
    std::vector<std::vector<double>> rows;
    const json::Value* m = member_or(v, key, fallback);
    if (m == nullptr || !m->is_array()) return rows;
    for (const json::Value& row : m->as_array()) {
        std::vector<double> r;
        if (!row.is_array() || !append_numbers(row.as_array(), r)) {
            rows.clear();
            std::vector<double> flat;
            if (!append_numbers(m->as_array(), flat)) return rows;
            for (double x : flat) rows.push_back({x});
            return rows;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

json::Value parse_call(const Call& call) {
    // The matrix and label readers take these from a record itself.
    constexpr std::string_view FROM_RECORD[] = {"x_train", "x", "x_test", "test_x", "y_train", "y"};
    return call.parsed(FROM_RECORD);
}

MlInput ml_parse(const Call& call) {
    MlInput in;
    in.request = parse_call(call);
    FlatRows train = read_matrix(call, in.request, "x_train", "x");
    FlatRows test = read_matrix(call, in.request, "x_test", "test_x");
    in.x_train = std::move(train.flat);
    in.n_train = train.rows;
    in.n_features = train.first_width;
    in.train_even = train.even;
    in.x_test = std::move(test.flat);
    in.n_test = test.rows;
    in.test_width = test.first_width;
    in.test_even = test.even;
    return in;
}

namespace {

std::vector<double> floats_of(const json::Value* v) {
    std::vector<double> out;
    if (v == nullptr) return out;
    if (!v->is_array()) {
        print_label_message("numeric labels", not_a_list(*v));
        return out;
    }
    for (const json::Value& e : v->as_array()) {
        if (!e.is_number()) {
            print_label_message("numeric labels", "invalid type: " + json::describe(e) + ", expected f64");
            return {};
        }
        out.push_back(e.as_double());
    }
    return out;
}

std::vector<std::int32_t> ints_of(const json::Value* v) {
    std::vector<std::int32_t> out;
    if (v == nullptr) return out;
    if (!v->is_array()) {
        print_label_message("integer labels", not_a_list(*v));
        return out;
    }
    constexpr std::int64_t LOW = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t HIGH = std::numeric_limits<std::int32_t>::max();
    for (const json::Value& e : v->as_array()) {
        bool in_range = false;
        if (e.kind() == json::Kind::UInt) {
            in_range = std::get<std::uint64_t>(e.v) <= static_cast<std::uint64_t>(HIGH);
            if (in_range) out.push_back(static_cast<std::int32_t>(std::get<std::uint64_t>(e.v)));
        } else if (e.kind() == json::Kind::Int) {
            const std::int64_t i = std::get<std::int64_t>(e.v);
            in_range = i >= LOW && i <= HIGH;
            if (in_range) out.push_back(static_cast<std::int32_t>(i));
        } else {
            print_label_message("integer labels", "invalid type: " + json::describe(e) + ", expected i32");
            return {};
        }
        if (!in_range) {
            print_label_message("integer labels", "invalid value: " + json::describe(e) + ", expected i32");
            return {};
        }
    }
    return out;
}

// The labels of a record's member: an array read in place when `fast` takes
// it, any other value through its text by `slow`.
template <class Out, class Fast, class Slow>
Out labels_of(const Call& call, Fast fast, Slow slow) {
    const CallMember* m = record_member(call, "y_train", "y");
    if (m == nullptr) return {};
    if (const NumberArray* a = m->array()) {
        Out out;
        if (fast(*a, out)) return out;
    }
    const json::Value v = m->value();
    return slow(&v);
}

}  // namespace

std::vector<double> yf(const json::Value& request) { return floats_of(member_or(request, "y_train", "y")); }

std::vector<std::int32_t> yi(const json::Value& request) { return ints_of(member_or(request, "y_train", "y")); }

std::vector<double> yf(const Call& call, const json::Value& request) {
    if (!call.is_record()) return yf(request);
    return labels_of<std::vector<double>>(call, read_numbers, floats_of);
}

std::vector<std::int32_t> yi(const Call& call, const json::Value& request) {
    if (!call.is_record()) return yi(request);
    return labels_of<std::vector<std::int32_t>>(call, read_int32s, ints_of);
}

MaxFeatures parse_max_features(const json::Value& request) {
    const json::Value* v = member(request, "max_features");
    if (v == nullptr) return {};
    if (v->is_string()) {
        const std::string& s = v->as_string();
        if (s == "log2") return {MaxFeaturesKind::Log2, 0};
        if (s == "all" || s == "none") return {MaxFeaturesKind::All, 0};
        return {};
    }
    if (v->kind() == json::Kind::UInt) return {MaxFeaturesKind::N, static_cast<std::size_t>(std::get<std::uint64_t>(v->v))};
    if (v->is_number()) return {MaxFeaturesKind::N, 0};
    return {};
}

double number_option(const json::Value& request, std::string_view key, double fallback) {
    const json::Value* v = member(request, key);
    return v != nullptr && v->is_number() ? v->as_double() : fallback;
}

std::uint64_t count_option(const json::Value& request, std::string_view key, std::uint64_t fallback) {
    const json::Value* v = member(request, key);
    return v != nullptr && v->kind() == json::Kind::UInt ? std::get<std::uint64_t>(v->v) : fallback;
}

bool flag_option(const json::Value& request, std::string_view key, bool fallback) {
    const json::Value* v = member(request, key);
    return v != nullptr && v->is_bool() ? v->as_bool() : fallback;
}

const std::string* text_option(const json::Value& request, std::string_view key) {
    const json::Value* v = member(request, key);
    return v != nullptr && v->is_string() ? &v->as_string() : nullptr;
}

void put_json_number(std::string& out, double v) { kit::put_json_float_signed_exp(out, v); }

void put_plain(std::string& out, double v) { kit::put_shortest_named(out, v); }

namespace {

// Room most numbers of an answer leave unused: the reserve of a list.
constexpr std::size_t TYPICAL_NUMBER = 24;
// A matrix of this many numbers or more is written on the pool, in pieces of
// about PIECE_NUMBERS numbers.
constexpr std::size_t PARALLEL_NUMBERS = std::size_t{1} << 16;
constexpr std::size_t PIECE_NUMBERS = std::size_t{1} << 15;

// The numbers in the JSON number form, separated by commas.
void put_numbers(std::string& out, std::span<const double> values) {
    kit::put_number_runs(out, values, kit::JSON_FLOAT_ROOM, kit::write_json_float_signed_exp,
                         kit::put_json_float_signed_exp);
}

}  // namespace

void put_list(std::string& out, const std::vector<double>& values) {
    out.reserve(out.size() + 2 + values.size() * TYPICAL_NUMBER);
    out.push_back('[');
    put_numbers(out, values);
    out.push_back(']');
}

void put_int_list(std::string& out, const std::vector<std::int32_t>& values) {
    out.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.push_back(',');
        kit::put_int(out, values[i]);
    }
    out.push_back(']');
}

std::string flat_to_json_str(const std::vector<double>& flat, std::size_t rows, std::size_t cols) {
    std::string out;
    put_matrix(out, flat, rows, cols);
    return out;
}

void put_matrix(std::string& out, std::span<const double> flat, std::size_t rows, std::size_t cols) {
    // Rows [begin, end) appended to `into`, each after a comma but the first.
    auto put_rows = [&](std::string& into, std::size_t begin, std::size_t end) {
        const std::size_t numbers = std::min(flat.size(), end * cols) - std::min(flat.size(), begin * cols);
        into.reserve(into.size() + numbers * TYPICAL_NUMBER + (end - begin) * 3);
        for (std::size_t r = begin; r < end; ++r) {
            if (r > 0) into.push_back(',');
            into.push_back('[');
            const std::size_t at = std::min(flat.size(), r * cols);
            put_numbers(into, flat.subspan(at, std::min(cols, flat.size() - at)));
            into.push_back(']');
        }
    };
    out.push_back('[');
    if (std::min(flat.size(), rows * cols) < PARALLEL_NUMBERS) {
        put_rows(out, 0, rows);
    } else {
        // A large matrix is written in pieces of rows on the pool, then
        // joined in row order: the same text.
        const std::size_t piece_rows = std::max<std::size_t>(1, PIECE_NUMBERS / std::max<std::size_t>(cols, 1));
        std::vector<std::string> pieces(core::worker_pool::chunk_count(rows, piece_rows));
        core::worker_pool::for_each_chunk(rows, piece_rows, [&](std::size_t piece, std::size_t begin, std::size_t end) {
            put_rows(pieces[piece], begin, end);
        });
        std::size_t size = out.size() + 1;
        for (const std::string& piece : pieces) size += piece.size();
        out.reserve(size);
        for (const std::string& piece : pieces) out += piece;
    }
    out.push_back(']');
}

std::string error_answer(std::string_view message) {
    std::string out = "{\"error\":";
    json::write_string(out, message);
    out += "}";
    return out;
}

std::string refusal(std::string_view entry, std::string_view what) {
    std::string message(entry);
    message += ": ";
    message += what;
    return error_answer(message);
}

void hold_to_limits(std::string_view entry, MlInput& in, std::size_t n_labels) {
    const std::string head = "tarnwick ml: " + std::string(entry) + ": ";
    if (in.n_train > 0 && !in.train_even) {
        print_line(head + "training rows of unequal length; no training rows used");
        in.x_train.clear();
        in.n_train = 0;
        in.n_features = 0;
    } else if (in.n_train > n_labels) {
        print_line(head + "fewer labels than training rows; no training rows used");
        in.x_train.clear();
        in.n_train = 0;
        in.n_features = 0;
    }
    const bool narrow = in.n_train > 0 && in.test_width != in.n_features;
    if (in.n_test > 0 && (!in.test_even || narrow)) {
        print_line(head + "test rows not of the training width; no test rows used");
        in.x_test.clear();
        in.n_test = 0;
    }
}

}  // namespace tarn::ml::helpers
