// The documentation records of the `Table` class.
#include "services/records/installer.h"

namespace tarn::table {

namespace {

// Extra name for the "Table.sort_by" record, the one entry that uses this array. The record refers
// to it in its last field, so the array has to be declared before DOCS. Records without another
// name pass {} in that place.
constexpr std::string_view SORT_ALIASES[] = {"sort"};
// Goes with the "Table.groupby_agg" record. The alias is a bare method name, while the record
// names carry the "Table." prefix, so a further alias belongs in this array in the same bare form.
constexpr std::string_view GROUP_ALIASES[] = {"group_by_agg"};
// Used by every record in DOCS, so a page that moves is changed here once instead of in each
// entry.
constexpr std::string_view PAGE = "canvas/table.md";
// The class entry "Table" carries this category too, so it is filed together with its methods.
constexpr std::string_view CATEGORY = "data_method";

// clang-format off
constexpr records::FnDoc DOCS[] = {
    {"Table", CATEGORY, "", PAGE, "Small columnar data-shaping utility built from a dict of columns.",
     "Petit outil de mise en forme de donnees en colonnes construit depuis un dict.", {}, {}},
    {"Table.columns", CATEGORY, "", PAGE, "Column names, in original order.", "Noms des colonnes, dans l'ordre d'origine.", {}, {}},
    {"Table.from_csv", CATEGORY, "", PAGE, "Reads a CSV into a Table.", "Lit un CSV en Table.", {}, {}},
    {"Table.select", CATEGORY, "", PAGE, "A subset of columns.", "Un sous-ensemble de colonnes.", {}, {}},
    {"Table.head", CATEGORY, "", PAGE, "First n rows.", "Les n premieres lignes.", {}, {}},
    {"Table.filter_eq", CATEGORY, "", PAGE, "Rows where a column equals a value.", "Lignes ou une colonne vaut une valeur.", {}, {}},
    {"Table.filter_gt", CATEGORY, "", PAGE, "Rows above a numeric value.", "Lignes au-dessus d'une valeur numerique.", {}, {}},
    {"Table.sort_by", CATEGORY, "", PAGE, "Sorted copy by a column.", "Copie triee selon une colonne.", {}, SORT_ALIASES},
    {"Table.top_n", CATEGORY, "", PAGE, "Shortcut for sort_by(desc).head(n).", "Raccourci pour sort_by(desc).head(n).", {}, {}},
    {"Table.rolling_mean", CATEGORY, "", PAGE, "Trailing moving average.", "Moyenne mobile arriere.", {}, {}},
    {"Table.cumsum", CATEGORY, "", PAGE, "Running total.", "Total cumule.", {}, {}},
    {"Table.pct_change", CATEGORY, "", PAGE, "Row-over-row percent change.", "Variation en pourcentage ligne a ligne.", {}, {}},
    {"Table.rank", CATEGORY, "", PAGE, "1-based rank.", "Rang (base 1).", {}, {}},
    {"Table.zscore", CATEGORY, "", PAGE, "(x - mean) / std.", "(x - moyenne) / ecart-type.", {}, {}},
    {"Table.with_column", CATEGORY, "", PAGE, "Adds a computed column (add/sub/mul/div).", "Ajoute une colonne calculee (add/sub/mul/div).", {}, {}},
    {"Table.to_scatter", CATEGORY, "", PAGE, "Extracts columns into tw.scatter() inputs.", "Extrait des colonnes vers les entrees de tw.scatter().", {}, {}},
    {"Table.to_multiline", CATEGORY, "", PAGE, "Extracts columns into tw.multiline() inputs.", "Extrait des colonnes vers les entrees de tw.multiline().", {}, {}},
    {"Table.groupby_agg", CATEGORY, "", PAGE, "Groups by a column, aggregates another.", "Groupe par une colonne, agrege une autre.", {}, GROUP_ALIASES},
    {"Table.pivot", CATEGORY, "", PAGE, "Reshapes long data to wide.", "Passe du format long au format large.", {}, {}},
    {"Table.to_grouped_bar", CATEGORY, "", PAGE, "Pivots and flattens into tw.grouped_bar() inputs.", "Pivote et aplatit vers les entrees de tw.grouped_bar().", {}, {}},
    {"Table.concat", CATEGORY, "", PAGE, "Vertical union of two tables.", "Union verticale de deux tables.", {}, {}},
    {"Table.join", CATEGORY, "", PAGE, "Relational join on a key column.", "Jointure relationnelle sur une colonne cle.", {}, {}},
    {"Table.describe", CATEGORY, "", PAGE, "count/mean/min/max/std per numeric column.", "count/mean/min/max/std par colonne numerique.", {}, {}},
};
// clang-format on

}  // namespace

// Hands the whole array over in one call, so a record added to DOCS needs no change here. DOCS,
// the alias arrays and the string literals have static storage, so views into them stay valid for
// the life of the program. Nothing but documentation passes through here: a method's behaviour is
// not bound by its record.
void install(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::table
