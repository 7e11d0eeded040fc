/*
 * Maps the words a request may use for an event plot variant to its code, with one constexpr table
 * behind the listing, the default key and the lookup.
 */
#include "services/plot/statistical/eventplot/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::eventplot {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "ticks"};
constexpr std::array<Names, 3> DENSITY{"kde", "smoothed", "rug"};
constexpr std::array<Names, 3> CONNECTED{"sequence", "path", "trajectory"};

// from_str casts the row number to Code, and that code indexes VARIANT_ROUTES, so both tables must
// keep one order: "kde" is row 1, drawn by density::render.
constexpr std::array<records::VariantRow, EventplotVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"density",   DENSITY},
    {"connected", CONNECTED},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, EventplotVariant::Basic};

}  // namespace

std::span<const records::VariantRow> EventplotVariant::keys_and_aliases() { return ROWS; }

std::string_view EventplotVariant::default_key() { return TABLE.default_key(); }

EventplotVariant::Code EventplotVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::eventplot
