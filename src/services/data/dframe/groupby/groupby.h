// Grouping a frame by key columns. Groups are numbered in order of first
// appearance; results with one row per group start with the key columns as
// text columns. One key column groups cells by their text form (1.0 and
// 1.0000000001 together); several group by exact cells. No key column makes
// one group of every row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/data/dframe/aggregate/agg_names.h"
#include "services/data/dframe/frame.h"

namespace tarn::dframe {

struct GroupIndex {
    std::vector<std::string> key_names;  // each name once, in key order
    std::vector<Series> key_columns;     // Str, one cell per group
    std::vector<std::uint64_t> row_groups;
    std::uint64_t groups = 0;
};

// Throws NoColumn for the first key the frame lacks.
GroupIndex group_index(const TarnDFrame& f, const std::vector<std::string>& keys);

namespace groupby {

// Per group: sum, least and greatest of the non-NaN values and their count.
struct GroupAcc {
    std::vector<double> sum, min, max;
    std::vector<std::uint64_t> count;
    static GroupAcc make(std::size_t groups);
    void merge(const GroupAcc& right);
    // One value per group: the count and the sum (0.0 without values); the
    // least and the greatest (an infinity among the values included) and the
    // mean, each NaN for a group without values. "std" needs the values themselves
    // (`per_group`): NaN here.
    std::vector<double> resolve(Agg agg) const;
};

// `values` paired with `row_groups` by position, in pieces on the worker pool.
GroupAcc accumulate(std::span<const double> values, std::span<const std::uint64_t> row_groups, std::size_t groups);

// Population standard deviation of one group's values, NaN left out; NaN
// when none is left.
double agg_one_slow(std::span<const double> values);

// One value per group of `values` under the aggregation `agg`.
std::vector<double> per_group(std::span<const double> values, const GroupIndex& g, Agg agg);

}  // namespace groupby

// Key columns, then one F64 column per (column, aggregation) pair, in order.
// Every aggregation name is looked up in GROUP_AGGS before the frame is
// read (FrameValueError for one outside it); a pair naming a key column
// throws FrameValueError.
TarnDFrame group_agg(const TarnDFrame& f, const std::vector<std::string>& keys,
                     const std::vector<std::pair<std::string, std::string>>& spec);
// Every F64 column that is no key, with one aggregation.
TarnDFrame group_agg_all(const TarnDFrame& f, const std::vector<std::string>& keys, Agg agg);
// Key columns and "size", the row count of every group.
TarnDFrame group_size(const TarnDFrame& f, const std::vector<std::string>& keys);
// The first (last) n rows of every group, in row order.
TarnDFrame group_head(const TarnDFrame& f, const std::vector<std::string>& keys, std::uint64_t n, bool last);
// The row at position n of every group (negative from the end), in row order.
TarnDFrame group_nth(const TarnDFrame& f, const std::vector<std::string>& keys, std::int64_t n);
// The source plus "{col}_{agg}": the aggregate of every row's group. `agg`
// is looked up in GROUP_AGGS first (FrameValueError outside it).
TarnDFrame group_transform(const TarnDFrame& f, const std::vector<std::string>& keys, const std::string& col,
                           const std::string& agg);

}  // namespace tarn::dframe
