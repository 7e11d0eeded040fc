#include "services/ml/bindings/helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#include "core/worker_pool.h"
#include "kit/number_runs.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/sanitize.h"

namespace tarn::ml::helpers {

namespace {

// Element `e` of the list `key` (at `row`, or at (row, column) of a matrix),
// when it is a finite number; a refusal naming its place otherwise. A NaN or
// an infinity reaches the reader as null (JSON has no word for them) or,
// written out of range, as an infinite number.
constexpr std::size_t NO_COLUMN = static_cast<std::size_t>(-1);

std::string place_of(std::string_view key, std::size_t row, std::size_t column) {
    std::string what = std::string(key) + " row " + std::to_string(row);
    if (column != NO_COLUMN) what += ", column " + std::to_string(column);
    return what;
}

double finite_number(const json::Value& e, std::string_view key, std::size_t row, std::size_t column) {
    const double v = e.is_number() ? e.as_double() : std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(v)) return v;
    std::string what = place_of(key, row, column);
    if (e.is_null() || e.is_number()) what += " is NaN, an infinity or missing";
    else what += " is " + json::describe(e) + ", not a number";
    throw Refused{std::move(what)};
}

// An array member holding a NaN or an infinity is refused by the place of the
// first, found where the numbers lie: its text, which the reader would refuse
// at the same place, is never written.
void refuse_non_finite(const NumberArray& a, std::string_view key) {
    if (const std::optional<ArrayPlace> bad = first_non_finite(a))
        throw Refused{place_of(key, bad->row, a.nested ? bad->column : NO_COLUMN) + " is NaN, an infinity or missing"};
}

// Rows of a matrix value flattened into `flat` (or left where they lie, at
// `in_place`); the row count and the row lengths' facts alongside.
struct FlatRows {
    std::vector<double> flat;
    const double* in_place = nullptr;
    std::size_t rows = 0;
    std::size_t first_width = 0;
    bool even = true;
};

// A list of rows of numbers, or a list of numbers (one column); absent reads
// as no rows. Anything else present is refused, naming the first element
// that is no finite number.
FlatRows read_matrix(const json::Value* v, std::string_view key) {
    FlatRows out;
    if (v == nullptr || v->is_null()) return out;
    if (!v->is_array()) throw Refused{std::string(key) + " is " + json::describe(*v) + ", not a list of rows"};
    const json::Array& list = v->as_array();
    if (!list.empty() && !list.front().is_array()) {
        // One column: a list of numbers.
        for (std::size_t r = 0; r < list.size(); ++r) out.flat.push_back(finite_number(list[r], key, r, NO_COLUMN));
        out.rows = list.size();
        out.first_width = 1;
        return out;
    }
    for (const json::Value& row : list) {
        if (!row.is_array()) throw Refused{std::string(key) + " row " + std::to_string(out.rows) + " is " +
                                           json::describe(row) + ", not a list of numbers"};
        // Each number is checked as it is copied: one pass.
        const json::Array& cells = row.as_array();
        for (std::size_t c = 0; c < cells.size(); ++c) out.flat.push_back(finite_number(cells[c], key, out.rows, c));
        const std::size_t w = cells.size();
        if (out.rows == 0) out.first_width = w;
        else if (w != out.first_width) out.even = false;
        ++out.rows;
    }
    return out;
}

// The member `key` of a record, else `fallback` (the lookup of `member_or`).
const CallMember* record_member(const Call& call, std::string_view key, std::string_view fallback) {
    const CallMember* found = call.find(key);
    return found != nullptr ? found : call.find(fallback);
}

// The key of `request` that `member_or(request, key, fallback)` reads.
std::string_view key_given(const json::Value& request, std::string_view key, std::string_view fallback) {
    return member(request, key) != nullptr || member(request, fallback) == nullptr ? key : fallback;
}

// The matrix `key` (else `fallback`) of a call: a record's array read in
// place when it is a list of rows of finite numbers, any other member through
// its text (where a NaN or an infinity of an array is null), so that both
// refuse alike.
FlatRows read_matrix(const Call& call, const json::Value& request, std::string_view key, std::string_view fallback,
                     TrainRows how = TrainRows::Copied) {
    if (!call.is_record()) return read_matrix(member_or(request, key, fallback), key_given(request, key, fallback));
    const CallMember* m = record_member(call, key, fallback);
    if (m == nullptr) return {};
    if (const NumberArray* a = m->array()) {
        FlatRows out;
        if (how != TrainRows::Copied) out.in_place = rows_in_place(*a, how == TrainRows::InPlaceUnchecked);
        if (out.in_place != nullptr || read_rows(*a, out.flat)) {
            out.rows = a->rows;
            out.first_width = a->rows > 0 ? a->cols : 0;
            return out;
        }
        refuse_non_finite(*a, m->key());
    }
    const json::Value v = m->value();
    return read_matrix(&v, m->key());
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
    const FlatRows flat = read_matrix(m, key_given(v, key, fallback));
    for (std::size_t r = 0, at = 0; r < flat.rows; ++r) {
        const std::size_t width = m->as_array()[r].is_array() ? m->as_array()[r].as_array().size() : 1;
        rows.emplace_back(flat.flat.begin() + static_cast<std::ptrdiff_t>(at),
                          flat.flat.begin() + static_cast<std::ptrdiff_t>(at + width));
        at += width;
    }
    return rows;
}

std::string non_finite_as_null(std::string_view text) {
    const std::size_t first = chart_input::first_non_finite_token(text);
    if (first == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t done = 0;
    for (std::size_t at = first; at != std::string_view::npos;) {
        at += done;
        const std::size_t len = text[at] == 'N' ? 3 : text[at] == 'I' ? 8 : 9;
        out.append(text.substr(done, at - done)).append("null");
        done = at + len;
        // A token stands outside strings: the scan goes on from outside one.
        at = chart_input::first_non_finite_token(text.substr(done));
    }
    out.append(text.substr(done));
    return out;
}

NullTokensCall with_null_tokens(const Call& call) {
    NullTokensCall out{nullptr, call};
    if (chart_input::first_non_finite_token(call.text()) != std::string_view::npos) {
        out.copy = std::make_unique<std::string>(non_finite_as_null(call.text()));
        out.call = Call(*out.copy);
    }
    return out;
}

json::Value parse_call(const Call& call) {
    // The matrix and label readers take these from a record itself.
    constexpr std::string_view FROM_RECORD[] = {"x_train", "x", "x_test", "test_x", "y_train", "y"};
    json::Value v = call.parsed(FROM_RECORD);
    if (call.is_record() || !v.is_null()) return v;
    // JSON has no word for NaN or an infinity; a text that writes them bare
    // (as Python's json.dumps does) is read with each one as null, as a
    // record's member text writes it, so that the readers refuse it by its
    // place alike.
    if (chart_input::first_non_finite_token(call.text()) == std::string_view::npos) return v;
    std::optional<json::Value> again = json::parse(non_finite_as_null(call.text()));
    return again ? std::move(*again) : json::Value{};
}

void refuse_non_finite_train(const Call& call) {
    if (!call.is_record()) return;
    const CallMember* m = record_member(call, "x_train", "x");
    if (const NumberArray* a = m != nullptr ? m->array() : nullptr) refuse_non_finite(*a, m->key());
}

MlInput ml_parse(const Call& call, TrainRows train_rows) {
    MlInput in;
    in.request = parse_call(call);
    FlatRows train = read_matrix(call, in.request, "x_train", "x", train_rows);
    FlatRows test = read_matrix(call, in.request, "x_test", "test_x");
    in.x_train = std::move(train.flat);
    in.train_in_place = train.in_place;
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

// The labels of `key`: absent reads as none; anything else that is not a
// list of finite numbers (of integers within 32 bits for `ints_of`) is
// refused, naming the first label that is not one.
std::vector<double> floats_of(const json::Value* v, std::string_view key) {
    std::vector<double> out;
    if (v == nullptr || v->is_null()) return out;
    if (!v->is_array()) throw Refused{std::string(key) + " is " + json::describe(*v) + ", not a list of labels"};
    const json::Array& list = v->as_array();
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(finite_number(list[i], key, i, NO_COLUMN));
    return out;
}

std::vector<std::int32_t> ints_of(const json::Value* v, std::string_view key) {
    std::vector<std::int32_t> out;
    if (v == nullptr || v->is_null()) return out;
    if (!v->is_array()) throw Refused{std::string(key) + " is " + json::describe(*v) + ", not a list of labels"};
    constexpr std::int64_t LOW = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t HIGH = std::numeric_limits<std::int32_t>::max();
    const json::Array& list = v->as_array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json::Value& e = list[i];
        const auto at = [&] { return std::string(key) + " row " + std::to_string(i); };
        if (e.kind() == json::Kind::UInt && std::get<std::uint64_t>(e.v) <= static_cast<std::uint64_t>(HIGH)) {
            out.push_back(static_cast<std::int32_t>(std::get<std::uint64_t>(e.v)));
        } else if (e.kind() == json::Kind::Int && std::get<std::int64_t>(e.v) >= LOW &&
                   std::get<std::int64_t>(e.v) <= HIGH) {
            out.push_back(static_cast<std::int32_t>(std::get<std::int64_t>(e.v)));
        } else if (e.kind() == json::Kind::UInt || e.kind() == json::Kind::Int) {
            throw Refused{at() + " is " + json::describe(e) + ", beyond the 32-bit integer labels"};
        } else if (e.kind() == json::Kind::Double && std::isfinite(e.as_double())) {
            throw Refused{at() + " is " + json::describe(e) +
                          ", not an integer label: labels must be integers (cast integral floats such as 1.0 to int)"};
        } else if (e.is_null() || e.is_number()) {
            finite_number(e, key, i, NO_COLUMN);  // refuses: NaN or an infinity
        } else {
            throw Refused{at() + " is " + json::describe(e) + ", not an integer label"};
        }
    }
    return out;
}

// The labels of a record's member: an array read in place when `fast` takes
// it, any other value through its text by `slow`. Labels read as numbers are
// refused at their first NaN or infinity without the text.
template <class Out, class Fast, class Slow>
Out labels_of(const Call& call, Fast fast, Slow slow) {
    const CallMember* m = record_member(call, "y_train", "y");
    if (m == nullptr) return {};
    if (const NumberArray* a = m->array()) {
        Out out;
        if (fast(*a, out)) return out;
        if constexpr (std::is_same_v<Out, std::vector<double>>)
            if (!a->nested) refuse_non_finite(*a, m->key());
    }
    const json::Value v = m->value();
    return slow(&v, m->key());
}

}  // namespace

std::vector<double> yf(const json::Value& request) {
    return floats_of(member_or(request, "y_train", "y"), key_given(request, "y_train", "y"));
}

std::vector<std::int32_t> yi(const json::Value& request) {
    return ints_of(member_or(request, "y_train", "y"), key_given(request, "y_train", "y"));
}

std::vector<double> yf(const Call& call, const json::Value& request) {
    if (!call.is_record()) return yf(request);
    return labels_of<std::vector<double>>(call, read_numbers, floats_of);
}

std::vector<std::int32_t> yi(const Call& call, const json::Value& request) {
    if (!call.is_record()) return yi(request);
    return labels_of<std::vector<std::int32_t>>(call, read_int32s, ints_of);
}

namespace {

MaxFeatures max_features_word(std::string_view s) {
    if (s == "log2") return {MaxFeaturesKind::Log2, 0};
    if (s == "all" || s == "none") return {MaxFeaturesKind::All, 0};
    return {};
}

}  // namespace

MaxFeatures parse_max_features(const json::Value& request, std::string_view absent) {
    const json::Value* v = member(request, "max_features");
    if (v == nullptr) return max_features_word(absent);
    if (v->is_string()) return max_features_word(v->as_string());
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
constexpr std::size_t ANSWER_TAIL = 4096;  // bytes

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

namespace {

// Rows [begin, end) of a row-major matrix of `cols` columns, each after a comma
// but the first (the first row of the matrix); `flat` holds the rows from row
// `base` on.
void put_rows(std::string& into, std::span<const double> flat, std::size_t cols, std::size_t begin, std::size_t end,
              std::size_t base) {
    const std::size_t numbers = std::min(flat.size(), (end - base) * cols) - std::min(flat.size(), (begin - base) * cols);
    into.reserve(into.size() + numbers * TYPICAL_NUMBER + (end - begin) * 3);
    if (cols > 0 && numbers == (end - begin) * cols) {  // every row whole
        kit::put_number_rows(into, flat.subspan((begin - base) * cols, numbers), cols, begin > 0, kit::JSON_FLOAT_ROOM,
                             kit::write_json_float_signed_exp, kit::put_json_float_signed_exp);
        return;
    }
    for (std::size_t r = begin; r < end; ++r) {
        if (r > 0) into.push_back(',');
        into.push_back('[');
        const std::size_t at = std::min(flat.size(), (r - base) * cols);
        put_numbers(into, flat.subspan(at, std::min(cols, flat.size() - at)));
        into.push_back(']');
    }
}

// The pieces of rows of a matrix of `rows` rows, written by
// `put_piece(into, begin, end)` on the pool: in row order, they are the text
// of its rows.
template <class PutPiece>
std::vector<std::string> matrix_pieces(std::size_t rows, std::size_t cols, PutPiece&& put_piece) {
    const std::size_t piece_rows = std::max<std::size_t>(1, PIECE_NUMBERS / std::max<std::size_t>(cols, 1));
    std::vector<std::string> pieces(core::worker_pool::chunk_count(rows, piece_rows));
    core::worker_pool::for_each_chunk(rows, piece_rows, [&](std::size_t piece, std::size_t begin, std::size_t end) {
        put_piece(pieces[piece], begin, end);
    });
    return pieces;
}

// The list of `rows` rows: written by `put_piece(into, begin, end)` in one
// piece, or for a matrix of `numbers` numbers or more in pieces of rows on
// the pool, then joined in row order: the same text.
template <class PutPiece>
void put_matrix_pieces(std::string& out, std::size_t rows, std::size_t cols, std::size_t numbers, PutPiece&& put_piece) {
    out.push_back('[');
    if (numbers < PARALLEL_NUMBERS) {
        put_piece(out, std::size_t{0}, rows);
    } else {
        const std::vector<std::string> pieces = matrix_pieces(rows, cols, put_piece);
        // Room for what an answer puts after its matrix, so that it is not
        // moved again for a few more bytes.
        std::size_t size = out.size() + 1 + ANSWER_TAIL;
        for (const std::string& piece : pieces) size += piece.size();
        out.reserve(size);
        for (const std::string& piece : pieces) out += piece;
    }
    out.push_back(']');
}

// Rows [begin, end) of the matrix that `rows_of` makes, as `put_rows` writes them.
void put_rows_of(std::string& into, std::size_t cols, RowsOf rows_of, std::size_t begin, std::size_t end) {
    std::vector<double> values((end - begin) * cols);
    rows_of(begin, end, values.data());
    put_rows(into, values, cols, begin, end, begin);
}

}  // namespace

void put_matrix(std::string& out, std::span<const double> flat, std::size_t rows, std::size_t cols) {
    put_matrix_pieces(out, rows, cols, std::min(flat.size(), rows * cols),
                      [&](std::string& into, std::size_t begin, std::size_t end) {
                          put_rows(into, flat, cols, begin, end, 0);
                      });
}

void put_matrix_of(std::string& out, std::size_t rows, std::size_t cols, RowsOf rows_of) {
    put_matrix_pieces(out, rows, cols, rows * cols, [&](std::string& into, std::size_t begin, std::size_t end) {
        put_rows_of(into, cols, rows_of, begin, end);
    });
}

void AnswerParts::put_matrix_of(std::size_t rows, std::size_t cols, RowsOf rows_of) {
    if (rows * cols < PARALLEL_NUMBERS) {
        helpers::put_matrix_of(text_, rows, cols, rows_of);
        return;
    }
    text_.push_back('[');
    ascii_ = ascii_ && kit::ascii_run(text_) == text_.size();
    parts_.push_back(std::move(text_));
    std::vector<std::string> pieces =
        matrix_pieces(rows, cols, [&](std::string& into, std::size_t begin, std::size_t end) {
            put_rows_of(into, cols, rows_of, begin, end);
        });
    for (std::string& piece : pieces) parts_.push_back(std::move(piece));
    text_.assign(1, ']');
}

std::string AnswerParts::finish(const Call& call) && {
    if (parts_.empty()) return std::move(text_);
    ascii_ = ascii_ && kit::ascii_run(text_) == text_.size();
    parts_.push_back(std::move(text_));
    std::vector<std::size_t> at(parts_.size() + 1, 0);
    for (std::size_t i = 0; i < parts_.size(); ++i) at[i + 1] = at[i] + parts_[i].size();
    AnswerRoom* room = call.answer_room();
    char* into = room != nullptr && ascii_ ? room->take(at.back()) : nullptr;
    std::string joined;
    if (into == nullptr) {
        joined.resize(at.back());
        into = joined.data();
    }
    // Copied on the pool: one copy of a long answer on one thread is a good
    // part of the time the answer takes.
    core::worker_pool::for_each_chunk(parts_.size(), 1, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) std::memcpy(into + at[i], parts_[i].data(), parts_[i].size());
    });
    return joined;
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

void hold_to_limits(MlInput& in, std::size_t n_labels) {
    if (in.n_train > 0 && !in.train_even) throw Refused{"training rows of unequal length"};
    if (in.n_train > n_labels)
        throw Refused{"fewer labels than training rows (" + std::to_string(n_labels) + " labels, " +
                      std::to_string(in.n_train) + " rows)"};
    if (in.n_test > 0 && !in.test_even) throw Refused{"test rows of unequal length"};
    if (in.n_test > 0 && in.n_train > 0 && in.test_width != in.n_features)
        throw Refused{"test rows not of the training width (" + std::to_string(in.test_width) + " numbers, " +
                      std::to_string(in.n_features) + " in a training row)"};
}

std::string answer(std::string_view entry, std::string (*body)(const Call&), const Call& call) {
    try {
        return body(call);
    } catch (const Refused& r) {
        return refusal(entry, r.what);
    }
}

}  // namespace tarn::ml::helpers
