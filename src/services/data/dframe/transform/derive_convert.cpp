// Type conversion of one column and seeded row samples.
#include "services/data/dframe/transform/derive.h"

#include <algorithm>

#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/scale/bigdata.h"
#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

namespace {

struct KindWord {
    std::string_view word;
    Kind kind;
};

// clang-format off
constexpr KindWord KIND_WORDS[] = {
    {"float", Kind::F64}, {"float64", Kind::F64}, {"num", Kind::F64},     {"numeric", Kind::F64},
    {"str", Kind::Str},   {"string", Kind::Str},   {"object", Kind::Str},
    {"bool", Kind::Bool}, {"boolean", Kind::Bool},
};
// clang-format on

}  // namespace

// Every path returns a new frame and leaves `f` as it was. The column is fetched before the dtype
// is checked.
TarnDFrame astype(const TarnDFrame& f, const std::string& col, std::string_view dtype) {
    const Series& s = f.get(col);
    const auto word =
        std::find_if(std::begin(KIND_WORDS), std::end(KIND_WORDS), [&](const KindWord& w) { return w.word == dtype; });
    // The match is exact, letter case included: "float" is found, while "Float" or "int" throws.
    if (word == std::end(KIND_WORDS)) {
        throw FrameValueError{"unsupported dtype '" + std::string(dtype) + "', expected float/str/bool"};
    }
    switch (word->kind) {
    case Kind::F64: return put_column(f, col, Series::f64(s.to_f64_vec()));
    case Kind::Str: {
        // Always a new column, also from texts.
        const Series texts = text_view(s);
        const std::span<const std::string_view> t = texts.strs();
        return put_column(f, col, build_texts(t.size(), [&](std::size_t i, std::string& out) { out += t[i]; }));
    }
    // Flags leave the switch because they are read through the cells as numbers, below.
    case Kind::Bool: break;
    }
    // Must live as long as `v`, which may view it instead of the column's own cells.
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(s, scratch);
    // One byte per flag, not packed bits, so pieces running side by side never write to the same
    // memory location.
    std::vector<std::uint8_t> flags(v.size());
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) flags[i] = v[i] != 0.0 ? 1 : 0;  // NaN is true
    });
    return put_column(f, col, Series::boolean(std::move(flags)));
}

TarnDFrame sample(const TarnDFrame& f, std::uint64_t n, std::optional<std::uint64_t> seed) {
    // Only row numbers are drawn here; one list of them serves the whole frame, so the cells of a
    // row stay together.
    return f.row_take(bigdata::reservoir_indices(f.n_rows(), n, seed));
}

}  // namespace tarn::dframe
