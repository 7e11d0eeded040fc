/*
 * Turns a column into texts and sets a column into a frame, the two ends of a text operation. The
 * text form keeps the row order, and the new frame keeps the row count and column order of the old
 * one.
 */
#include "services/data/dframe/transform/pieces.h"

#include "kit/numfmt.h"

namespace tarn::dframe {

Series text_view(const Series& s) {
    switch (s.kind()) {
    case Kind::Str: return s;
    case Kind::F64: {
        const std::span<const double> v = s.f64s();
        return build_texts(v.size(),
                           [&](std::size_t i, std::string& out) { kit::put_whole_or_shortest(out, v[i], ""); });
    }
    case Kind::Bool: break;
    }
    // The Bool case breaks out of the switch to here; the other two have returned.
    const std::span<const std::uint8_t> b = s.bools();
    return build_texts(b.size(), [&](std::size_t i, std::string& out) { out += b[i] ? "true" : "false"; });
}

TarnDFrame put_column(const TarnDFrame& f, const std::string& name, Series column) {
    std::vector<std::pair<std::string, Series>> cols;
    cols.reserve(f.order().size() + 1);
    bool present = false;
    for (const std::string& have : f.order()) {
        if (have == name) {
            present = true;
            // Copied, not moved, so that `column` is still whole on a later turn of the loop.
            cols.emplace_back(have, column);
        } else {
            cols.emplace_back(have, f.get(have));
        }
    }
    if (!present) cols.emplace_back(name, std::move(column));
    return TarnDFrame::from_columns(std::move(cols), f.n_rows());
}

}  // namespace tarn::dframe
