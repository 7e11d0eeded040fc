// Query texts: comparisons of a column with a literal, joined all by " and "
// or all by " or ", for example `price >= 10 and city == 'Lyon'`.
#pragma once

#include <cstdint>
#include <string>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

namespace query {

enum class Op : std::uint8_t { Eq, Ne, Gt, Lt, Ge, Le };

// A clause's literal, of the kind of the column it is compared with.
struct Literal {
    Kind kind = Kind::F64;
    double f = 0;
    std::string s;
    bool b = false;
};

// Whether the clause holds for the cell at `row` (the caller keeps the row
// inside the column).
bool eval_clause_at(const Series& column, Op op, const Literal& value, std::size_t row);

}  // namespace query

// The rows that satisfy `expr`, in row order. Throws FrameValueError for a
// text it cannot read and NoColumn for an unknown name, before any row is
// looked at.
TarnDFrame query_rows(const TarnDFrame& f, const std::string& expr);

}  // namespace tarn::dframe
