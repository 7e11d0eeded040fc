#include "services/plot/statistical/boxplot/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::boxplot {
namespace {

using Names = std::string_view;

constexpr std::array<Names, 2> kBasic{"simple", "vertical"};
constexpr std::array<Names, 3> kHorizontal{"hbox", "horiz", "h"};
constexpr std::array<Names, 3> kNotched{"notch", "ci", "confidence"};
constexpr std::array<Names, 3> kGrouped{"group", "side_by_side", "multi"};
constexpr std::array<Names, 3> kPoints{"all_points", "scatter", "raw"};
constexpr std::array<Names, 3> kOutliers{"outlier", "fliers", "anomalies"};
constexpr std::array<Names, 2> kStrip{"jitter", "stripplot"};
constexpr std::array<Names, 2> kSwarm{"beeswarm", "swarmplot"};
constexpr std::array<Names, 2> kViolin{"kde_overlay", "density"};
constexpr std::array<Names, 3> kLetterValue{"boxen", "lv", "tukey"};

constexpr std::array<records::VariantRow, BoxplotVariant::kCount> kRows{{
    {"basic", kBasic},
    {"horizontal", kHorizontal},
    {"notched", kNotched},
    {"grouped", kGrouped},
    {"points", kPoints},
    {"outliers", kOutliers},
    {"strip", kStrip},
    {"swarm", kSwarm},
    {"violin", kViolin},
    {"letter_value", kLetterValue},
}};

constexpr common::VariantTable TABLE{kRows, BoxplotVariant::Basic};

}  // namespace

std::span<const records::VariantRow> BoxplotVariant::keys_and_aliases() { return kRows; }

std::string_view BoxplotVariant::default_key() { return TABLE.default_key(); }

BoxplotVariant::Code BoxplotVariant::from_str(std::string_view word) {
  return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::boxplot
