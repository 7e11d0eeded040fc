/*
 * Translates scene names to enum values and back through one table, in which a row's index is the
 * enum value. `from_str` searches the table and casts the row it finds; `name` indexes the same
 * table with the value. The descriptive records form a separate array in another order, so the two
 * must not share an index.
 */
#include "services/plot/scene3d/scene.h"

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::scene3d {

namespace {

using Names = std::string_view;

// clang-format off
constexpr Names DEFAULT[] = {"classic",  "categorical"};
constexpr Names TERRAIN[] = {"mountain", "dense"};
constexpr Names TOWER[]   = {"cylinder", "skyline"};
constexpr Names RADIAL[]  = {"circular", "polar"};
constexpr Names PODIUM[]  = {"stepped",  "amphitheater"};

// Rows must keep the order of `Scene3DVariant::Value`: moving one would silently change which
// scene its names select, as nothing here checks the match.
constexpr std::array<records::VariantRow, 5> SCENES{{
    {"default", DEFAULT},
    {"terrain", TERRAIN},
    {"tower",   TOWER},
    {"radial",  RADIAL},
    {"podium",  PODIUM},
}};
// clang-format on

}  // namespace

std::span<const records::VariantRow> scene_rows() { return SCENES; }

Scene3DVariant Scene3DVariant::from_str(std::string_view name) {
    // "fr_skyline" loses its prefix, matches an alias in row 2 and becomes Tower. A name without a
    // match takes row 0, so this lookup reports no error.
    const std::size_t row = common::find_row(SCENES, common::drop_language_prefix(name)).value_or(0);
    return Scene3DVariant{static_cast<Value>(row)};
}

// Yields the key, not the alias that was parsed: "polar" comes back as "radial". The index is
// unchecked, so `value` must be one of the five enumerators.
std::string_view Scene3DVariant::name() const { return SCENES[value].key; }

// Find a record by its key, not by the enum value: Terrain is 1, but index 1 here holds "tower"
// and "terrain" sits at 4.
const std::array<records::Scene3DEntry, 5> SCENE_RECORDS{{
    {"default", "Each series keeps its own categorical palette color, rendered as shaded 3D bars on a flat grid.",
     "Chaque série garde sa propre couleur de palette catégorielle, rendue en barres 3D ombrées sur une grille plate."},
    {"tower",
     "The data is resampled onto a dense field of round skyscraper-like towers instead of boxes, for a city-skyline reading of magnitude.",
     "Les données sont réinterpolées sur un champ dense de tours cylindriques façon gratte-ciel au lieu de boites, pour une lecture des magnitudes en skyline urbaine."},
    {"radial",
     "The data is resampled onto a dense polar grid of rings and wedges radiating from the center, like a 3D radar/sonar sweep of the value field.",
     "Les données sont réinterpolées sur une grille polaire dense d'anneaux et de secteurs partant du centre, comme un balayage radar/sonar 3D du champ de valeurs."},
    {"podium",
     "The data is resampled onto a dense grid and quantized into stepped terrace levels, like a rice-terrace contour map, to read value bands at a glance.",
     "Les données sont réinterpolées sur une grille dense et quantifiées en paliers étagés, façon rizière en terrasses, pour lire les tranches de valeurs d'un coup d'oeil."},
    {"terrain",
     "The data is resampled onto a dense grid and rendered as hundreds of thin colormap-colored columns, forming a continuous mountain-of-bars terrain.",
     "Les données sont réinterpolées sur une grille dense et rendues en centaines de fines colonnes colorées par hauteur, formant un terrain continu en montagne de barres."},
}};

}  // namespace tarn::scene3d
