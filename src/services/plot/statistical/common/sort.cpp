#include "services/plot/statistical/common/sort.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarn::common {
namespace {

enum class SortKey { kNone, kValueAsc, kValueDesc, kLabelAsc, kLabelDesc };

SortKey key_of(std::string_view keyword) {
  if (keyword == "asc" || keyword == "ascending") return SortKey::kValueAsc;
  if (keyword == "desc" || keyword == "descending") return SortKey::kValueDesc;
  if (keyword == "alpha" || keyword == "alphabetical") return SortKey::kLabelAsc;
  if (keyword == "alpha_desc") return SortKey::kLabelDesc;
  return SortKey::kNone;
}

}  // namespace

bool sort_keeps_whole(std::string_view keyword) { return keyword.empty() || keyword == "none"; }

Order sort_indices(std::span<const double> values, std::size_t n,
                   std::span<const std::string> labels, std::string_view keyword) {
  const SortKey key = key_of(keyword);
  // A short list never gets read past its end: n is cut to the list the
  // keyword reads.
  if (key == SortKey::kValueAsc || key == SortKey::kValueDesc) n = std::min(n, values.size());
  if (key == SortKey::kLabelAsc || key == SortKey::kLabelDesc) n = std::min(n, labels.size());
  Order order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Every comparison below is a strict weak order (NaN is ranked after every
  // number and equal to other NaNs), which std::stable_sort requires.
  switch (key) {
    case SortKey::kNone:
      break;
    case SortKey::kValueAsc:
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const double x = values[a], y = values[b];
        return !std::isnan(x) && (std::isnan(y) || x < y);
      });
      break;
    case SortKey::kValueDesc:
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const double x = values[a], y = values[b];
        return !std::isnan(x) && (std::isnan(y) || x > y);
      });
      break;
    case SortKey::kLabelAsc:
      // std::string compares bytes as unsigned, so UTF-8 order is byte order.
      std::stable_sort(order.begin(), order.end(),
                       [&](std::size_t a, std::size_t b) { return labels[a] < labels[b]; });
      break;
    case SortKey::kLabelDesc:
      std::stable_sort(order.begin(), order.end(),
                       [&](std::size_t a, std::size_t b) { return labels[b] < labels[a]; });
      break;
  }
  return order;
}

LabeledValues apply_sort(std::span<const std::string> labels, std::span<const double> values,
                         std::string_view keyword) {
  if (sort_keeps_whole(keyword)) {
    return {{labels.begin(), labels.end()}, {values.begin(), values.end()}};
  }
  const std::size_t n = std::min(labels.size(), values.size());
  const Order order = sort_indices(values, n, labels, keyword);
  return {sorted(labels, order), sorted(values, order)};
}

LabeledGroups apply_sort_groups(std::span<const std::string> labels,
                                std::span<const double> values,
                                std::span<const std::string> groups, std::string_view keyword) {
  if (sort_keeps_whole(keyword)) {
    return {{labels.begin(), labels.end()},
            {values.begin(), values.end()},
            {groups.begin(), groups.end()}};
  }
  const std::size_t n = std::min({labels.size(), values.size(), groups.size()});
  const Order order = sort_indices(values, n, labels, keyword);
  return {sorted(labels, order), sorted(values, order), sorted(groups, order)};
}

}  // namespace tarn::common
