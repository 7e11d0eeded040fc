/*
 * Turns a query text into clauses, checks them against the frame's columns and keeps the rows that
 * pass. Parsing settles one combinator for the whole text, and each clause gets its operator and a
 * typed literal. Columns and kinds are checked before the row scan, because the tests built for
 * the scan read the literal's field for the column's kind without looking at the literal's own
 * kind. The scan marks flags piece by piece, and the kept rows are written from them.
 */
#include "services/data/dframe/select/query.h"

#include <re2/re2.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe {

namespace query {

namespace {

struct Clause {
    std::string column;
    Op op = Op::Eq;
    Literal value;
};

std::string_view trim(std::string_view t) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

// Falls through to Lt for whatever is left; the clause pattern lets just six operators in, so that
// is "<".
Op op_of(std::string_view t) {
    if (t == "==") return Op::Eq;
    if (t == "!=") return Op::Ne;
    if (t == ">=") return Op::Ge;
    if (t == "<=") return Op::Le;
    if (t == ">") return Op::Gt;
    return Op::Lt;
}

Literal literal_of(std::string_view t) {
    Literal out;
    // The length test keeps a lone quote from serving as both ends. The inner text is taken as it
    // stands, with no escapes: 'Lyon' has 6 characters and yields the 4 in the middle.
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front()) {
        out.kind = Kind::Str;
        out.s = std::string(t.substr(1, t.size() - 2));
    } else if (t == "True" || t == "False") {
        out.kind = Kind::Bool;
        // Spelled with a capital, unlike the "true" and "false" that `value_str` writes.
        out.b = t == "True";
    } else if (!parse_num(t, out.f)) {
        throw FrameValueError{"invalid literal '" + std::string(t) + "'"};
    }
    return out;
}

std::vector<Clause> parse(const std::string& expr, bool& any) {
    const bool has_and = expr.find(" and ") != std::string::npos;
    const bool has_or = expr.find(" or ") != std::string::npos;
    if (has_and && has_or) {
        throw FrameValueError{"query() supports a single combinator per expression: all 'and' or all 'or', not mixed"};
    }
    // Stays false for a single clause, which is then folded as an "and" of one.
    any = has_or;
    const std::string_view sep = has_or ? " or " : " and ";
    // The two-character operators come before > and <, as the first alternative that fits wins:
    // `x>=10` must give >= and 10, not > and "=10".
    const RE2 pattern(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*(==|!=|>=|<=|>|<)\s*(.+)$)");
    std::vector<Clause> clauses;
    std::string_view rest(expr);
    while (true) {
        const std::size_t at = rest.find(sep);
        // Without a further separator `at` is npos, and substr then takes all that is left. A text
        // ending in a separator leaves an empty piece, which fails the pattern and throws.
        const std::string_view piece = trim(rest.substr(0, at));
        // Captured as views into the expression: the engine allocates no
        // text of ours.
        re2::StringPiece column;
        re2::StringPiece op;
        re2::StringPiece literal;
        if (!RE2::FullMatch(re2::StringPiece(piece.data(), piece.size()), pattern, &column, &op, &literal)) {
            throw FrameValueError{"cannot parse query clause '" + std::string(piece) + "'"};
        }
        clauses.push_back(Clause{std::string(column.data(), column.size()), op_of({op.data(), op.size()}),
                                 literal_of(trim({literal.data(), literal.size()}))});
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + sep.size());
    }
    return clauses;
}

}  // namespace

namespace {

// Calls use(test) with test(row) telling whether the clause holds for the cell
// at `row`: one test for each kind and operator, chosen once per column, so a
// loop over rows runs without deciding them again.
template <class Use>
auto with_test(const Series& column, Op op, const Literal& value, Use&& use) {
    // The tests capture a raw pointer to the cells and, for text, a view of `value.s`, so column
    // and literal must outlive them. All calls of `use` must return the same type, as the return
    // type is deduced.
    switch (column.kind()) {
    case Kind::F64: {
        const double* x = column.f64s().data();
        const double v = value.f;
        switch (op) {
        case Op::Eq: return use([=](std::size_t i) { return x[i] == v; });
        // A NaN cell passes != and fails the other five operators, so missing numbers are kept by
        // `x != 3`.
        case Op::Ne: return use([=](std::size_t i) { return x[i] != v; });
        case Op::Gt: return use([=](std::size_t i) { return x[i] > v; });
        case Op::Lt: return use([=](std::size_t i) { return x[i] < v; });
        case Op::Ge: return use([=](std::size_t i) { return x[i] >= v; });
        case Op::Le: break;
        }
        return use([=](std::size_t i) { return x[i] <= v; });
    }
    case Kind::Str: {
        const std::string_view* x = column.strs().data();
        const std::string_view v = value.s;
        if (op == Op::Eq) return use([=](std::size_t i) { return x[i] == v; });
        if (op == Op::Ne) return use([=](std::size_t i) { return x[i] != v; });
        break;
    }
    case Kind::Bool: {
        const std::uint8_t* x = column.bools().data();
        const bool v = value.b;
        if (op == Op::Eq) return use([=](std::size_t i) { return (x[i] != 0) == v; });
        if (op == Op::Ne) return use([=](std::size_t i) { return (x[i] != 0) != v; });
        break;
    }
    }
    // An order operator on a text or Bool column holds for no row. `query_rows` throws for these
    // before it gets here.
    return use([](std::size_t) { return false; });
}

}  // namespace

bool eval_clause_at(const Series& column, Op op, const Literal& value, std::size_t row) {
    return with_test(column, op, value, [row](auto test) { return test(row); });
}

}  // namespace query

TarnDFrame query_rows(const TarnDFrame& f, const std::string& expr) {
    bool any = false;
    const std::vector<query::Clause> clauses = query::parse(expr, any);
    std::vector<const Series*> columns;
    for (const query::Clause& c : clauses) {
        const Series& s = f.get(c.column);
        if (s.kind() != c.value.kind) throw FrameValueError{"type mismatch comparing column '" + c.column + "'"};
        if (s.kind() != Kind::F64 && c.op != query::Op::Eq && c.op != query::Op::Ne) {
            throw FrameValueError{"only ==/!= supported for column '" + c.column + "'"};
        }
        // Kept at the same index as its clause, which the marking loop relies on; the pointers
        // refer to columns of `f`.
        columns.push_back(&s);
    }
    // Clause after clause over each piece of rows, every clause one plain loop
    // that folds its outcome into the row flags ("or" from all false, "and"
    // from all true).
    const auto mark = [&](std::size_t lo, std::size_t hi, std::uint8_t* keep) {
        // `keep` is indexed by the row's place in the frame, not in the piece. Flags must stay 0
        // or 1, because `choose_rows` adds them up to count the kept rows.
        std::fill(keep + lo, keep + hi, static_cast<std::uint8_t>(any ? 0 : 1));
        for (std::size_t c = 0; c < clauses.size(); ++c) {
            query::with_test(*columns[c], clauses[c].op, clauses[c].value, [&](auto test) {
                if (any) {
                    for (std::size_t i = lo; i < hi; ++i) keep[i] |= test(i) ? 1 : 0;
                } else {
                    // For `price >= 10 and city == 'Lyon'`, a row with 12 and Paris goes 1, then 1
                    // & 1 = 1, then 1 & 0 = 0 and is dropped.
                    for (std::size_t i = lo; i < hi; ++i) keep[i] &= test(i) ? 1 : 0;
                }
            });
        }
    };
    return keys::chosen_rows(f, keys::choose_rows(static_cast<std::size_t>(f.n_rows()), mark));
}

}  // namespace tarn::dframe
