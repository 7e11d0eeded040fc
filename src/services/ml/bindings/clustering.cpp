#include "services/ml/bindings/clustering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "kit/json.h"
#include "kit/numfmt.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/plot/default/kmeans/kmeans.h"
#include "services/plot/default/scatter/dbscan.h"

namespace tarn::ml::clustering {

namespace {

// What a field holds: rows of numbers, an exact non-negative integer, or any number.
enum class Kind : std::uint8_t { Rows, Count, Number };

struct Field {
    std::string_view key;
    Kind kind;
};

struct FieldValue {
    bool present = false;  // absent or null: false
    scatter::Rows rows;
    std::uint64_t count = 0;
    double number = 0.0;
};

// The refusal of the element at (row, column) of the rows `key`: not a
// number, or (null in the text, where a NaN or an infinity of an array or a
// bare token stands) a number that is not finite.
[[noreturn]] void refuse_element(std::string_view key, std::size_t row, std::size_t column, bool null) {
    throw helpers::Refused{std::string(key) + " row " + std::to_string(row) + ", column " + std::to_string(column) +
                           (null ? " is NaN, an infinity or missing" : " is not a number")};
}

// Reads one field's value at the reader; false when it does not qualify. Rows
// holding an element that is not a finite number are refused.
bool read_field(json::Reader& r, Kind kind, int depth, FieldValue& out, std::string_view key) {
    r.skip_ws();
    if (r.peek() == 'n') {
        json::Value v;
        return r.read_value(v, depth) && v.is_null();
    }
    if (kind == Kind::Rows) {
        if (r.peek() != '[') return false;
        out.rows.starts.assign(1, 0);
        json::Reader::Step step = r.open_array(depth);
        while (step == json::Reader::Step::Item) {
            if (r.peek() != '[') return false;  // a row must be a list
            const std::size_t row = out.rows.size();
            const std::size_t from = out.rows.values.size();
            json::Reader::Step inner = r.open_array(depth + 1);
            if (inner == json::Reader::Step::Item) inner = r.read_number_elements(out.rows.values);
            if (inner == json::Reader::Step::Item) {
                r.skip_ws();
                refuse_element(key, row, out.rows.values.size() - from, r.peek() == 'n');
            }
            if (inner != json::Reader::Step::End) return false;  // a fault
            for (std::size_t i = from; i < out.rows.values.size(); ++i)
                if (!std::isfinite(out.rows.values[i])) refuse_element(key, row, i - from, true);
            out.rows.starts.push_back(out.rows.values.size());
            step = r.after_element();
        }
        if (step != json::Reader::Step::End) return false;
        out.present = true;
        return true;
    }
    const char c = r.peek();
    if (c != '-' && (c < '0' || c > '9')) return false;
    json::Number number;
    if (!r.read_number(number)) return false;
    if (kind == Kind::Count) {
        if (number.kind != json::Kind::UInt) return false;
        out.count = number.u;
    } else {
        out.number = number.kind == json::Kind::UInt  ? static_cast<double>(number.u)
                     : number.kind == json::Kind::Int ? static_cast<double>(number.i)
                                                      : number.d;
    }
    out.present = true;
    return true;
}

// Reads a call given as a record member by member, as `read_call` reads the
// text: rows given as an array are taken in place.
template <std::size_t N>
std::optional<std::array<FieldValue, N>> read_members(const helpers::Call& call, const std::array<Field, N>& fields) {
    std::array<FieldValue, N> out;
    for (const helpers::CallMember& m : call.members()) {
        std::size_t f = 0;
        while (f < N && fields[f].key != m.key()) ++f;
        if (f == N) continue;
        FieldValue& value = out[f];
        const helpers::NumberArray* a = m.array();
        if (fields[f].kind == Kind::Rows && a != nullptr && helpers::read_rows(*a, value.rows.values)) {
            value.rows.starts.resize(a->rows + 1);
            for (std::size_t i = 0; i <= a->rows; ++i) value.rows.starts[i] = i * a->cols;
            value.present = true;
            continue;
        }
        if (fields[f].kind == Kind::Rows && a != nullptr && a->nested)
            if (const auto bad = helpers::first_non_finite(*a)) refuse_element(m.key(), bad->row, bad->column, true);
        value = FieldValue{};
        json::Reader r(m.text());
        if (!read_field(r, fields[f].kind, 1, value, m.key())) return std::nullopt;
        r.skip_ws();
        if (!r.at_end()) return std::nullopt;
    }
    return out;
}

// Reads the cleaned call into one value per field; nullopt when unreadable.
template <std::size_t N>
std::optional<std::array<FieldValue, N>> read_call(const helpers::Call& call, const std::array<Field, N>& fields) {
    if (call.is_record()) return read_members(call, fields);
    // A bare NaN or infinity is read as null, and refused by its place.
    const std::string text = helpers::non_finite_as_null(call.text());
    json::Reader r(text);
    std::array<FieldValue, N> out;
    r.skip_ws();
    if (r.peek() == '{') {
        std::array<bool, N> seen{};
        json::Reader::Step step = r.open_object(0);
        std::string key;
        while (step == json::Reader::Step::Item) {
            if (!r.read_key(key)) return std::nullopt;
            std::size_t f = 0;
            while (f < N && fields[f].key != key) ++f;
            if (f == N) {
                json::Value skipped;
                r.skip_ws();
                if (!r.read_value(skipped, 1)) return std::nullopt;
            } else {
                if (seen[f]) return std::nullopt;  // a field given twice
                seen[f] = true;
                if (!read_field(r, fields[f].kind, 1, out[f], fields[f].key)) return std::nullopt;
            }
            step = r.after_member();
        }
        if (step != json::Reader::Step::End) return std::nullopt;
    } else if (r.peek() == '[') {
        // The list form: exactly the fields, in order.
        json::Reader::Step step = r.open_array(0);
        std::size_t f = 0;
        while (step == json::Reader::Step::Item) {
            if (f == N || !read_field(r, fields[f].kind, 1, out[f], fields[f].key)) return std::nullopt;
            ++f;
            step = r.after_element();
        }
        if (step != json::Reader::Step::End || f != N) return std::nullopt;
    } else {
        return std::nullopt;
    }
    r.skip_ws();
    if (!r.at_end()) return std::nullopt;
    return out;
}

constexpr std::array<Field, 4> KMEANS_FIELDS = {
    {{"data", Kind::Rows}, {"k", Kind::Count}, {"max_iter", Kind::Count}, {"n_init", Kind::Count}}};
constexpr std::array<Field, 3> DBSCAN_FIELDS = {
    {{"data", Kind::Rows}, {"eps", Kind::Number}, {"min_samples", Kind::Count}}};

constexpr double TOLERANCE = 1e-4;

}  // namespace

std::string ml_kmeans_fit_predict(const helpers::Call& request) {
    const auto call = read_call(request, KMEANS_FIELDS);
    if (!call || !(*call)[0].present || (*call)[0].rows.size() == 0) return R"({"labels":[],"inertia":0.0})";
    const scatter::Rows& rows = (*call)[0].rows;
    constexpr std::string_view ENTRY = "ml_kmeans_fit_predict";
    const std::uint64_t k = (*call)[1].present ? (*call)[1].count : helpers::record_count(ENTRY, "k");
    const std::uint64_t max_iter = (*call)[2].present ? (*call)[2].count : helpers::record_count(ENTRY, "max_iter");
    const std::uint64_t n_init = (*call)[3].present ? (*call)[3].count : helpers::record_count(ENTRY, "n_init");

    // Rows are points of one space: a row of another length than the first
    // is refused, as every other entry refuses it.
    const std::size_t n = rows.size(), d = rows.length(0);
    for (std::size_t i = 1; i < n; ++i)
        if (rows.length(i) != d) throw helpers::Refused{"data rows of unequal length"};
    std::vector<double> flat(n * d, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        std::copy_n(rows.row(i), d, flat.begin() + static_cast<std::ptrdiff_t>(i * d));
    const kmeans::KMeansResult result = kmeans::kmeans_core_flat_ninit(flat, n, d, k, max_iter, n_init, TOLERANCE);

    std::string out = R"({"labels":)";
    out.reserve(out.size() + 2 * n + 32);
    helpers::put_int_list(out, result.labels);
    out += R"(,"inertia":)";
    kit::put_fixed(out, result.inertia, 6);
    out += '}';
    return out;
}

std::string ml_dbscan_fit_predict(const helpers::Call& request) {
    const auto call = read_call(request, DBSCAN_FIELDS);
    // An unreadable call keeps no value it gave.
    const scatter::Rows none;
    const scatter::Rows& rows = call && (*call)[0].present ? (*call)[0].rows : none;
    constexpr std::string_view ENTRY = "ml_dbscan_fit_predict";
    const double eps = call && (*call)[1].present ? (*call)[1].number : helpers::record_number(ENTRY, "eps");
    const std::uint64_t min_samples =
        call && (*call)[2].present ? (*call)[2].count : helpers::record_count(ENTRY, "min_samples");

    const scatter::DbscanResult result = scatter::dbscan_core_nd(rows, min_samples, eps);
    std::size_t noise = 0;
    for (std::int32_t label : result.labels) noise += label < 0 ? 1 : 0;
    std::string out = R"({"labels":)";
    out.reserve(out.size() + 3 * result.labels.size() + 48);
    helpers::put_int_list(out, result.labels);
    out += R"(,"n_clusters":)";
    kit::put_uint(out, result.n_clusters);
    out += R"(,"n_noise":)";
    kit::put_uint(out, noise);
    out += '}';
    return out;
}

}  // namespace tarn::ml::clustering
