/*
 * Maps the words a request may use for a violin variant to its code. Each variant has a row with
 * its key and three aliases, and the table built over these rows does the matching. The code is
 * simply the row number, so the table and the enum have to keep the same order.
 */
#include "services/plot/statistical/violin/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::violin {
namespace {

using Names = std::string_view;

constexpr std::array<Names, 3> BASIC{"simple", "kde", "density"};
constexpr std::array<Names, 3> BOX{"with_box", "default", "vertical"};
constexpr std::array<Names, 3> QUARTILE{"quartiles", "lines", "iqr"};
constexpr std::array<Names, 3> MEAN{"meanline", "average", "with_mean"};
constexpr std::array<Names, 3> POINTS{"with_points", "raw", "all_points"};
constexpr std::array<Names, 3> STRIP{"swarm", "jitter", "stripplot"};
constexpr std::array<Names, 3> HORIZONTAL{"horiz", "h", "rotated"};
constexpr std::array<Names, 3> SPLIT{"paired", "back_to_back", "mirror"};
constexpr std::array<Names, 3> HALF{"asymmetric", "one_sided", "single"};

// Row order is enum order: "swarm" is found in row 5, which from_str casts to Strip. COUNT fixes
// the size, so a row left out would not stop the build but leave an empty one at the end.
constexpr std::array<records::VariantRow, ViolinVariant::COUNT> ROWS{{
    {"basic", BASIC},
    {"box", BOX},
    {"quartile", QUARTILE},
    {"mean", MEAN},
    {"points", POINTS},
    {"strip", STRIP},
    {"horizontal", HORIZONTAL},
    {"split", SPLIT},
    {"half", HALF},
}};

constexpr common::VariantTable TABLE{ROWS, ViolinVariant::Box};

}  // namespace

std::span<const records::VariantRow> ViolinVariant::keys_and_aliases() { return ROWS; }

std::string_view ViolinVariant::default_key() { return TABLE.default_key(); }

ViolinVariant::Code ViolinVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::violin
