/*
 * Holds the arguments of a call, either as one JSON text or as a list of members, and reads number
 * arrays straight from their memory. A member added as an array carries a writer that makes its
 * JSON text only when asked, so numeric readers can bypass the text. These readers report by false
 * or a null pointer that an array does not suit them, which leaves the choice of another route to
 * the caller.
 */
#include "services/ml/bindings/call.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/worker_pool.h"

namespace tarn::ml::helpers {

namespace {

using Elements = NumberArray::Elements;

constexpr std::size_t FINITE_PIECE = 1 << 16;  // values per piece of the finiteness check

// Strides count bytes, not elements, and are signed, so a view that steps backwards or skips
// elements is addressed correctly too.
const char* at(const NumberArray& a, std::size_t r, std::size_t c) {
    return static_cast<const char*>(a.data) + static_cast<std::ptrdiff_t>(r) * a.row_stride +
           static_cast<std::ptrdiff_t>(c) * a.col_stride;
}

// Copying the bytes works at any alignment, which a strided view does not guarantee; a direct
// double read would need an aligned address.
double load_double(const char* p) {
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::int64_t load_int(const char* p) {
    std::int64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Elements (r, c) of the row r as the reader of the request text gives them:
// an integer converted to the nearest float; false on a float the text would
// write as null.
bool put_row(const NumberArray& a, std::size_t r, double* out) {
    // A row without columns has nothing to read, so no address is formed for it.
    if (a.cols == 0) return true;
    if (a.elements == Elements::Integers) {
        for (std::size_t c = 0; c < a.cols; ++c) out[c] = static_cast<double>(load_int(at(a, r, c)));
        return true;
    }
    // One pass: each number is checked as it is copied.
    bool finite = true;
    // Adjacent values get their own loop with a fixed step; the other branch works out a full
    // address for each element.
    if (a.col_stride == static_cast<std::ptrdiff_t>(sizeof(double))) {
        const char* from = at(a, r, 0);
        for (std::size_t c = 0; c < a.cols; ++c) {
            out[c] = load_double(from + c * sizeof(double));
            // The flag is gathered without leaving the loop, so the row is copied in full even
            // when false is returned.
            finite &= std::isfinite(out[c]);
        }
    } else {
        for (std::size_t c = 0; c < a.cols; ++c) {
            out[c] = load_double(at(a, r, c));
            finite &= std::isfinite(out[c]);
        }
    }
    return finite;
}

}  // namespace

std::string_view CallMember::text() const {
    // The writer runs on the first request and its text is kept for later ones. It is moved out
    // and cleared before it is called, so it cannot run a second time.
    if (write_) {
        std::function<void(std::string&)> write = std::move(write_);
        write_ = nullptr;
        write(text_);
    }
    return text_;
}

json::Value CallMember::value() const {
    std::optional<json::Value> v = json::parse(text());
    // A member text is one whole value: it always parses.
    return v ? std::move(*v) : json::Value{};
}

Call Call::of_members() {
    Call call;
    // The list must exist before add_text or add_array is called, as both use it unchecked. Copies
    // of the Call share this one list.
    call.members_ = std::make_shared<std::vector<CallMember>>();
    return call;
}

void Call::add_text(std::string key, std::string value_json) {
    // Appending may move the members, so a pointer from find or a span from members must not be
    // kept across an add.
    CallMember& m = members_->emplace_back();
    m.key_ = std::move(key);
    m.text_ = std::move(value_json);
}

void Call::add_array(std::string key, NumberArray array, std::shared_ptr<const void> owner,
                     std::function<void(std::string&)> write) {
    CallMember& m = members_->emplace_back();
    m.key_ = std::move(key);
    m.array_ = array;
    // Shared ownership keeps the array's memory alive as long as the member, since array_ itself
    // only points at it.
    m.owner_ = std::move(owner);
    m.write_ = std::move(write);
}

std::span<const CallMember> Call::members() const {
    if (!members_) return {};
    return *members_;
}

const CallMember* Call::find(std::string_view key) const {
    // With a repeated key the first member added is the one found.
    for (const CallMember& m : members())
        if (m.key() == key) return &m;
    return nullptr;
}

json::Value Call::parsed(std::span<const std::string_view> skipped) const {
    if (!is_record()) {
        std::optional<json::Value> v = json::parse(text_);
        return v ? std::move(*v) : json::Value{};
    }
    json::Object object;
    for (const CallMember& m : *members_) {
        // Skipping comes before value(), so the writer of a large array that is read elsewhere is
        // not run. A call held as one text is parsed whole, whatever is skipped.
        if (std::find(skipped.begin(), skipped.end(), m.key()) != skipped.end()) continue;
        object.emplace_back(m.key(), m.value());
    }
    return json::Value(std::move(object));
}

bool read_rows(const NumberArray& array, std::vector<double>& out) {
    if (!array.nested) return false;
    out.resize(array.rows * array.cols);
    // Stops at the first row with a non-finite number. out then already has its full size but is
    // only partly filled, so its content counts only after true.
    for (std::size_t r = 0; r < array.rows; ++r)
        if (!put_row(array, r, out.data() + r * array.cols)) return false;
    return true;
}

const double* rows_in_place(const NumberArray& array, bool unchecked) {
    if (!array.nested || array.elements != Elements::Floats || array.cols == 0) return nullptr;
    // The values can be used without a copy only when they lie as one gapless, aligned row-major
    // block. With 3 columns that means a column stride of 8 bytes and a row stride of 24.
    if (array.col_stride != static_cast<std::ptrdiff_t>(sizeof(double)) ||
        array.row_stride != static_cast<std::ptrdiff_t>(array.cols * sizeof(double)) ||
        reinterpret_cast<std::uintptr_t>(array.data) % alignof(double) != 0)
        return nullptr;
    const auto* values = static_cast<const double*>(array.data);
    if (unchecked) return values;
    const std::size_t n = array.rows * array.cols;
    // The check reads every value once, on the pool for a large array; each
    // piece keeps its own flag, so no piece waits on another.
    std::vector<char> finite(core::worker_pool::chunk_count(n, FINITE_PIECE), 1);
    // Pieces write separate char elements; the packed bits of a vector<bool> would make
    // neighbouring pieces write the same byte.
    core::worker_pool::for_each_chunk(n, FINITE_PIECE, [&](std::size_t piece, std::size_t b, std::size_t e) {
        bool all = true;
        for (std::size_t i = b; i < e; ++i) all &= std::isfinite(values[i]);
        finite[piece] = all ? 1 : 0;
    });
    return std::find(finite.begin(), finite.end(), 0) == finite.end() ? values : nullptr;
}

bool read_numbers(const NumberArray& array, std::vector<double>& out) {
    if (array.nested) return false;
    out.resize(array.rows);
    // Each entry of a flat array is read as a row of one column; more columns would write past the
    // place of entry r.
    for (std::size_t r = 0; r < array.rows; ++r)
        if (!put_row(array, r, out.data() + r)) return false;
    return true;
}

bool read_int32s(const NumberArray& array, std::vector<std::int32_t>& out) {
    if (array.nested || array.elements != Elements::Integers) return false;
    out.resize(array.rows);
    for (std::size_t r = 0; r < array.rows; ++r) {
        const std::int64_t v = load_int(at(array, r, 0));
        // The range is checked before narrowing, so 2147483648 is turned down instead of becoming
        // a negative label.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out[r] = static_cast<std::int32_t>(v);
    }
    return true;
}

std::optional<ArrayPlace> first_non_finite(const NumberArray& array) {
    if (array.elements == Elements::Integers) return std::nullopt;
    // Searches row by row, so the place reported is the first in reading order. It reads the
    // elements itself because put_row only tells that a row has such a value, not where.
    for (std::size_t r = 0; r < array.rows; ++r)
        for (std::size_t c = 0; c < array.cols; ++c)
            if (!std::isfinite(load_double(at(array, r, c)))) return ArrayPlace{r, c};
    return std::nullopt;
}

}  // namespace tarn::ml::helpers
