// Argument readers of the `Canvas` methods, on top of the binder's and the
// chart methods' conversions. Each sets TypeError (or OverflowError) naming
// the parameter and returns false when the argument does not convert; a
// parameter left out takes the given default. `None` is refused everywhere
// but where a reader says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "_py/args.h"

namespace tarn::py {

bool arg_f64_or(const BoundArgs& a, std::size_t i, double fallback, double& out);
bool arg_text_or(const BoundArgs& a, std::size_t i, std::string_view fallback, std::string& out);
bool arg_flag_or(const BoundArgs& a, std::size_t i, bool fallback, bool& out);
// A non-negative integer of at most `max` (OverflowError beyond).
bool arg_unsigned(const BoundArgs& a, std::size_t i, std::uint64_t max, std::uint64_t& out);
// A sequence (not a text) of numbers.
bool arg_numbers(const BoundArgs& a, std::size_t i, std::vector<double>& out);
// A sequence of sequences of numbers (points given as [x, y, ...]).
bool arg_number_lists(const BoundArgs& a, std::size_t i, std::vector<std::vector<double>>& out);
// A sequence (not a text) of texts; the second form also takes `None` (or a
// left-out argument), which gives nothing.
bool arg_texts(const BoundArgs& a, std::size_t i, std::vector<std::string>& out);
bool arg_opt_texts(const BoundArgs& a, std::size_t i, std::optional<std::vector<std::string>>& out);
// A sequence of (text, text) pairs.
bool arg_text_pairs(const BoundArgs& a, std::size_t i, std::vector<std::pair<std::string, std::string>>& out);
// The page of a `Chart`, copied.
bool arg_chart_page(const BoundArgs& a, std::size_t i, std::string& out);

}  // namespace tarn::py

namespace tarn::py {

// Reads the parameters of a call in order, one call per parameter; after the
// first failure (the exception set) the rest give defaults and the reader
// tests false.
//
//   ArgReader r(a);
//   const double x = r.num(), size = r.num(24.0);
//   const std::string color = r.text("#ffffff");
//   if (!r) return nullptr;
class ArgReader {
public:
    explicit ArgReader(const BoundArgs& a) : a_(a) {}
    explicit operator bool() const { return ok_; }
    // A required number, or one with its default.
    double num();
    double num(double fallback);
    std::string text();
    std::string text(std::string_view fallback);
    bool flag(bool fallback);
    std::uint64_t count(std::uint64_t max = UINT64_MAX);
    std::uint64_t count_or(std::uint64_t fallback);
    std::vector<double> numbers();
    std::vector<std::vector<double>> number_lists();
    std::vector<std::string> texts();
    std::string chart_page();
    // The position of the next parameter (for readers of other kinds).
    std::size_t next() { return i_++; }
    bool check(bool converted) { return ok_ = ok_ && converted; }

private:
    const BoundArgs& a_;
    std::size_t i_ = 0;
    bool ok_ = true;
};

}  // namespace tarn::py
