#include "services/plot/statistical/violin/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::violin {
namespace {

using Names = std::string_view;

constexpr std::array<Names, 3> kBasic{"simple", "kde", "density"};
constexpr std::array<Names, 3> kBox{"with_box", "default", "vertical"};
constexpr std::array<Names, 3> kQuartile{"quartiles", "lines", "iqr"};
constexpr std::array<Names, 3> kMean{"meanline", "average", "with_mean"};
constexpr std::array<Names, 3> kPoints{"with_points", "raw", "all_points"};
constexpr std::array<Names, 3> kStrip{"swarm", "jitter", "stripplot"};
constexpr std::array<Names, 3> kHorizontal{"horiz", "h", "rotated"};
constexpr std::array<Names, 3> kSplit{"paired", "back_to_back", "mirror"};
constexpr std::array<Names, 3> kHalf{"asymmetric", "one_sided", "single"};

constexpr std::array<records::VariantRow, ViolinVariant::kCount> kRows{{
    {"basic", kBasic},
    {"box", kBox},
    {"quartile", kQuartile},
    {"mean", kMean},
    {"points", kPoints},
    {"strip", kStrip},
    {"horizontal", kHorizontal},
    {"split", kSplit},
    {"half", kHalf},
}};

constexpr common::VariantTable TABLE{kRows, ViolinVariant::Box};

}  // namespace

std::span<const records::VariantRow> ViolinVariant::keys_and_aliases() { return kRows; }

std::string_view ViolinVariant::default_key() { return TABLE.default_key(); }

ViolinVariant::Code ViolinVariant::from_str(std::string_view word) {
  return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::violin
