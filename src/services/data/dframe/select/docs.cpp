// Documentation records of the methods that choose rows and answer masks.
#include "services/data/dframe/method_docs.h"

namespace tarn::dframe {

namespace {

// Shared by every record of the table below.
constexpr std::string_view CATEGORY = "data_method";
constexpr std::string_view PAGE = "canvas/dframe.md";

// Other names of a method, one array per method that has some. Arrays at namespace scope have
// static storage, so the constexpr table below can refer to them; a temporary list would not live
// long enough.
constexpr std::string_view WHERE_EQ[] = {"where_eq"};
constexpr std::string_view IS_DUPLICATED[] = {"is_duplicated"};
constexpr std::string_view DEDUPE[] = {"dedupe"};
constexpr std::string_view SORT[] = {"sort"};
// Two spellings lead to one record here and in the next array, so a new spelling is added to the
// array and needs no record of its own.
constexpr std::string_view ISNA[] = {"is_null", "isnull"};
constexpr std::string_view NOTNA[] = {"is_not_null", "notnull"};
constexpr std::string_view IS_IN[] = {"is_in"};
// Belongs to the record of query, the expression filter, not to the filter_ methods that test a
// single column.
constexpr std::string_view FILTER[] = {"filter"};

// The fields are positional: method name first, then category and page, the English sentence, the
// French one and, last, the other names, with {} for a method that has none. The two sentences say
// the same thing and have to be changed together. The French is kept to plain ASCII, without
// accents, so new entries should be spelled the same way.
constexpr records::FnDoc DOCS[] = {
    {"TarnDFrame.filter_eq", CATEGORY, "", PAGE, "Keeps rows where a column equals a value.",
     "Garde les lignes ou une colonne vaut une valeur.", {}, WHERE_EQ},
    {"TarnDFrame.filter_gt", CATEGORY, "", PAGE, "Keeps rows greater than a value.",
     "Garde les lignes superieures a une valeur.", {}, {}},
    {"TarnDFrame.filter_lt", CATEGORY, "", PAGE, "Keeps rows lesser than a value.",
     "Garde les lignes inferieures a une valeur.", {}, {}},
    {"TarnDFrame.between", CATEGORY, "", PAGE, "Keeps rows within an inclusive numeric range.",
     "Garde les lignes dans un intervalle numerique inclusif.", {}, {}},
    {"TarnDFrame.filter_in", CATEGORY, "", PAGE, "Keeps rows whose value is in a set.",
     "Garde les lignes dont la valeur est dans un ensemble.", {}, {}},
    {"TarnDFrame.dropna", CATEGORY, "", PAGE, "Drops rows with missing values.",
     "Supprime les lignes avec valeurs manquantes.", {}, {}},
    {"TarnDFrame.fillna", CATEGORY, "", PAGE, "Fills missing values with a constant.",
     "Remplit les valeurs manquantes par une constante.", {}, {}},
    {"TarnDFrame.ffill", CATEGORY, "", PAGE, "Forward-fills missing values with the last valid observation.",
     "Propage vers l'avant la derniere valeur valide pour combler les manquants.", {}, {}},
    {"TarnDFrame.bfill", CATEGORY, "", PAGE, "Back-fills missing values with the next valid observation.",
     "Propage vers l'arriere la prochaine valeur valide pour combler les manquants.", {}, {}},
    {"TarnDFrame.duplicated", CATEGORY, "", PAGE, "Boolean mask of rows that repeat an earlier row.",
     "Masque booleen des lignes qui repetent une ligne precedente.", {}, IS_DUPLICATED},
    {"TarnDFrame.drop_duplicates", CATEGORY, "", PAGE, "Drops duplicate rows.", "Supprime les lignes dupliquees.",
     {}, DEDUPE},
    {"TarnDFrame.sort_values", CATEGORY, "", PAGE, "Sorts rows by one or more columns, lexicographic tie-break.",
     "Trie les lignes selon une ou plusieurs colonnes, egalites departagees lexicographiquement.", {}, SORT},
    {"TarnDFrame.isna", CATEGORY, "", PAGE, "Per-cell missing-value boolean mask.",
     "Masque booleen par cellule des valeurs manquantes.", {}, ISNA},
    {"TarnDFrame.notna", CATEGORY, "", PAGE, "Inverse of isna.", "Inverse de isna.", {}, NOTNA},
    {"TarnDFrame.equals", CATEGORY, "", PAGE, "Structural equality with another TarnDFrame.",
     "Egalite structurelle avec un autre TarnDFrame.", {}, {}},
    {"TarnDFrame.isin", CATEGORY, "", PAGE, "Boolean mask of rows whose value is in a set.",
     "Masque booleen des lignes dont la valeur est dans un ensemble.", {}, IS_IN},
    {"TarnDFrame.query", CATEGORY, "", PAGE,
     "Filters rows via a bounded expression string (single 'and'/'or' combinator, comparisons only).",
     "Filtre les lignes via une expression textuelle bornee (un seul combinateur 'and'/'or', comparaisons "
     "uniquement).",
     {}, FILTER},
};

}  // namespace

// The table has internal linkage, so this function is how its records reach an installer. It
// passes the array whole: a record added to the table is installed without a change here.
void install_select_docs(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::dframe
