// The call contract shared by every machine-learning entry: one call in (its
// JSON text, or the same request as a record, see call.h), one JSON text out.
// What is absent reads as absent; a matrix or labels present but unusable (a
// NaN or an infinity, a value that is no number, a label that is no integer)
// and input beyond the limits of the fits are refused: the readers throw
// `Refused`, and the entry's caller (`answer`) answers {"error":"{entry}:
// {what}"}, alike for a request text and a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/worker_pool.h"
#include "kit/json.h"
#include "services/ml/bindings/call.h"

namespace tarn::ml::helpers {

namespace json = kit::json;

// The matrices and the parsed request of one call. The first six fields are
// the contract; the shape facts after them let an entry refuse rows that break
// its limits instead of reading past a list.
struct MlInput {
    std::vector<double> x_train;
    std::vector<double> x_test;
    // Null when the text did not parse. For a record, every member but the
    // matrices and the labels, which their readers take from the record.
    json::Value request;
    std::size_t n_train = 0;
    std::size_t n_features = 0;  // length of the first training row
    std::size_t n_test = 0;

    bool train_even = true;     // every training row has n_features values
    bool test_even = true;      // every test row has the length of the first one
    std::size_t test_width = 0;  // length of the first test row

    // The training rows where a record's array holds them, when they were
    // asked for in place and lie row after row as 64-bit floats (x_train is
    // then empty); null otherwise.
    const double* train_in_place = nullptr;
    // n_train × n_features values, row after row: in place or x_train.
    const double* train() const { return train_in_place != nullptr ? train_in_place : x_train.data(); }
};

// What makes a call unusable, thrown by the readers and the limit checks of
// the entries. Not a std::exception: only `answer` catches it.
struct Refused {
    std::string what;
};

// The answer of the entry `entry` (its name) to `call`: what `body` answers,
// or the refusal {"error":"{entry}: {what}"} of a `Refused` it throws.
std::string answer(std::string_view entry, std::string (*body)(const Call&), const Call& call);

enum class MaxFeaturesKind : std::uint8_t { Sqrt, Log2, N, All };
struct MaxFeatures {
    MaxFeaturesKind kind = MaxFeaturesKind::Sqrt;
    std::size_t n = 0;  // the count of `N`
    bool operator==(const MaxFeatures&) const = default;
};

// The last member named `key` of an object (a later duplicate wins); nullptr
// when absent or when `v` is no object.
const json::Value* member(const json::Value& v, std::string_view key);

// `key`, else `fallback` (only when `key` is absent: a present but unusable
// value is not replaced).
const json::Value* member_or(const json::Value& v, std::string_view key, std::string_view fallback);

// The call as one JSON value for the option readers: the parsed text, or for
// a record every member but the matrices and labels (which `ml_parse`, `yf`
// and `yi` take from the record itself).
json::Value parse_call(const Call& call);
// How `ml_parse` takes the training rows: copied into x_train; where they
// lie when they can be (see MlInput::train_in_place), once every value is
// seen finite; or where they lie unread, when the entry itself finds a NaN or
// an infinity among them and then takes the call again with the rows copied,
// so that it refuses as that call does. In place, the entry reads the rows by
// `train()` while the call lives.
enum class TrainRows : std::uint8_t { Copied, InPlace, InPlaceUnchecked };
MlInput ml_parse(const Call& call, TrainRows train_rows = TrainRows::Copied);
// Refuses (throws Refused naming its place) the first NaN or infinity of the
// training rows of a record's array where they lie, without a copy: for a
// caller that read them in place unchecked and found a sum no finite number.
void refuse_non_finite_train(const Call& call);
// The text with every bare NaN, Infinity and -Infinity token (outside
// strings) written as null: JSON has no word for them.
std::string non_finite_as_null(std::string_view text);
// A call whose text writes its bare NaN and infinity tokens as null, so that
// its readers refuse them by their place: the call itself when its text holds
// none (no copy), and a record (which holds none).
struct NullTokensCall {
    std::unique_ptr<std::string> copy;  // held apart, so that the call's view of it survives a move
    Call call;
};
NullTokensCall with_null_tokens(const Call& call);
std::vector<std::vector<double>> parse_x2d(const json::Value& v, std::string_view key, std::string_view fallback);
// Labels absent read as none; labels that are not finite numbers (integers
// within 32 bits for `yi`) are refused, naming the first that is not one.
std::vector<double> yf(const json::Value& request);
std::vector<std::int32_t> yi(const json::Value& request);
// The labels of a call: from `request` (the call's parsed value) for a text,
// from the member itself for a record.
std::vector<double> yf(const Call& call, const json::Value& request);
std::vector<std::int32_t> yi(const Call& call, const json::Value& request);
// The rule of `max_features`: a count, or a word ("sqrt", "log2", "all",
// "none"; any other reads as "sqrt"); `absent` is the word of a call without
// it (an entry's record default).
MaxFeatures parse_max_features(const json::Value& request, std::string_view absent = {});

// Option rules: the default when absent, when the call is no object or when
// the value does not qualify.
double number_option(const json::Value& request, std::string_view key, double fallback);
std::uint64_t count_option(const json::Value& request, std::string_view key, std::uint64_t fallback);
bool flag_option(const json::Value& request, std::string_view key, bool fallback);
// The string under `key`, or nullptr.
const std::string* text_option(const json::Value& request, std::string_view key);

// Number forms of answers.
void put_json_number(std::string& out, double v);   // inside lists: 1.0, 1e+16, null
void put_plain(std::string& out, double v);         // template scalars: 1, 0.5, -0, NaN, inf
void put_list(std::string& out, const std::vector<double>& values);
void put_int_list(std::string& out, const std::vector<std::int32_t>& values);
std::string flat_to_json_str(const std::vector<double>& flat, std::size_t rows, std::size_t cols);
// The same text appended to `out`, from any row-major sequence.
void put_matrix(std::string& out, std::span<const double> flat, std::size_t rows, std::size_t cols);
// The same text of a rows × cols matrix made piece by piece as it is written:
// `rows_of(begin, end, into)` puts rows [begin, end) row after row into
// `into`, called on the pool for a large matrix, never twice for one row.
using RowsOf = core::worker_pool::FunctionRef<void(std::size_t begin, std::size_t end, double* into)>;
void put_matrix_of(std::string& out, std::size_t rows, std::size_t cols, RowsOf rows_of);

// An answer written in parts, in order, for entries whose answer holds a
// large matrix: `text()` is the part being written (append to it);
// `put_matrix_of` adds the matrix as `put_matrix_of` above writes it, a large
// one in the pieces written on the pool, kept apart. `finish` joins the parts
// once: into the call's answer room when it has one, the matrix was large and
// the answer is ASCII (it then returns an empty text), else into one text.
// The same answer either way.
class AnswerParts {
public:
    std::string& text() { return text_; }
    void put_matrix_of(std::size_t rows, std::size_t cols, RowsOf rows_of);
    std::string finish(const Call& call) &&;

private:
    std::vector<std::string> parts_;  // every part before `text_`
    std::string text_;
    bool ascii_ = true;  // every part but the matrices' pieces (which are) is ASCII
};

// Refuses (throws Refused) an entry's input beyond the limits of its fits:
// training rows of unequal length, fewer labels than training rows, test
// rows of unequal length or not of the training width.
void hold_to_limits(MlInput& in, std::size_t n_labels);

// {"error":"{message}"}, the message escaped as JSON string content.
std::string error_answer(std::string_view message);
// A refused call: {"error":"{entry}: {what}"}.
std::string refusal(std::string_view entry, std::string_view what);

// One whole line on standard error.
void print_line(std::string_view line);

}  // namespace tarn::ml::helpers
