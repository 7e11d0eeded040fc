// Column statistics, distinct values, correlation and one-hot encoding.
// Summary frames with one row per source column start with a Str column
// "column" holding the source column's name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// count, mean, min, max and std of every F64 column with a value.
TarnDFrame describe(const TarnDFrame& f);
double sem(const TarnDFrame& f, const std::string& col);
double skew(const TarnDFrame& f, const std::string& col);
// Sample-adjusted excess kurtosis; 0.0 below four values or for a constant
// column, NaN when a value is infinite.
double kurt(const TarnDFrame& f, const std::string& col);
// Whether some (every) cell is truthy: a number other than 0, NaN included;
// a non-empty text; true.
bool any_cell(const TarnDFrame& f, const std::string& col);
bool all_cells(const TarnDFrame& f, const std::string& col);

// Distinct text forms in order of first appearance.
std::vector<std::string> unique(const TarnDFrame& f, const std::string& col);
// The distinct texts under the column's name and their "count", most
// frequent first, ties in order of first appearance.
TarnDFrame value_counts(const TarnDFrame& f, const std::string& col);
// Every text of the highest count, in order of first appearance.
std::vector<std::string> mode(const TarnDFrame& f, const std::string& col);

namespace stats {
// Over the first min(len) values; 0.0 below two values or for a constant
// slice; NaN values make the answer NaN.
double cov_pair(std::span<const double> x, std::span<const double> y);
double corr_pair(std::span<const double> x, std::span<const double> y);
}  // namespace stats

double cov(const TarnDFrame& f, const std::string& a, const std::string& b);
double corr(const TarnDFrame& f, const std::string& a, const std::string& b);
TarnDFrame corr_matrix(const TarnDFrame& f);
// Each F64 column against the F64 column of the same name in `other`.
TarnDFrame corrwith(const TarnDFrame& f, const TarnDFrame& other);

// One F64 column "{col}_{category}" per distinct text of `col`; a column of
// that name already there is replaced in place. Throws std::bad_alloc when
// the indicators could not be held in memory.
TarnDFrame get_dummies(const TarnDFrame& f, const std::string& col);

}  // namespace tarn::dframe
