// Documentation records of the combining methods: joins, concatenation,
// callbacks and exports; pivots, cell-wise work with a second frame and
// codes; melting, bins and gap filling.
#include "services/data/dframe/method_docs.h"

namespace tarn::dframe {

namespace {

// The alias arrays are named constants at namespace scope, declared ahead of the tables, so that
// the constexpr records can refer to them. An alias is written bare, without the "TarnDFrame."
// prefix that the record's own name carries. Records with no alias pass {} in that last field.
constexpr std::string_view MERGE_ALIASES[] = {"join"};
// One record can answer to several names: both of these lead to the text of `join_asof`, so a
// further name needs an entry here and no second record.
constexpr std::string_view ASOF_ALIASES[] = {"merge_asof", "asof_join"};
constexpr std::string_view RECORDS_ALIASES[] = {"to_dicts"};

// Each record gives the English text first and the French after it, the French in plain ASCII
// without accents. Long texts are adjacent literals that the compiler joins, so each piece but the
// last must end in a space, and losing the comma between the languages would merge them into one
// string. For `to_json`, the exporter tests only for "columns"; any other `orient` yields the list
// of row objects.
constexpr records::FnDoc RELATIONAL_DOCS[] = {
    {"TarnDFrame.apply", DOC_CATEGORY, "", DOC_PAGE, "Calls a Python function per value in a column.",
     "Appelle une fonction Python par valeur d'une colonne.", {}, {}},
    {"TarnDFrame.applymap", DOC_CATEGORY, "", DOC_PAGE, "Calls a Python function on every cell of every column.",
     "Appelle une fonction Python sur chaque cellule de chaque colonne.", {}, {}},
    {"TarnDFrame.merge", DOC_CATEGORY, "", DOC_PAGE, "Relational join with another TarnDFrame on one or more keys.",
     "Jointure relationnelle avec un autre TarnDFrame sur une ou plusieurs cles.", {}, MERGE_ALIASES},
    {"TarnDFrame.join_asof", DOC_CATEGORY, "", DOC_PAGE,
     "Nearest-key join against a numeric column, like pandas.merge_asof: for each row, matches the closest row in "
     "other whose key is <= (direction='backward'), >= (direction='forward'), or nearest either way "
     "(direction='nearest'). other's key column must already be sorted ascending.",
     "Jointure par cle la plus proche sur une colonne numerique, comme pandas.merge_asof : pour chaque ligne, "
     "associe la ligne la plus proche de other dont la cle est <= (direction='backward'), >= (direction='forward'), "
     "ou la plus proche dans les deux sens (direction='nearest'). La colonne cle de other doit deja etre triee en "
     "ordre croissant.",
     {}, ASOF_ALIASES},
    {"TarnDFrame.concat", DOC_CATEGORY, "", DOC_PAGE, "Vertical union with another TarnDFrame.",
     "Union verticale avec un autre TarnDFrame.", {}, {}},
    {"TarnDFrame.to_csv", DOC_CATEGORY, "", DOC_PAGE, "Writes to a CSV file.", "Ecrit dans un fichier CSV.", {}, {}},
    {"TarnDFrame.to_json", DOC_CATEGORY, "", DOC_PAGE,
     "Serializes to a JSON string. orient='records' (default) is a list of row objects; orient='columns' is a dict "
     "of column name to value list.",
     "Serialise en chaine JSON. orient='records' (defaut) est une liste d'objets par ligne ; orient='columns' est un "
     "dict nom de colonne vers liste de valeurs.",
     {}, {}},
    {"TarnDFrame.to_records", DOC_CATEGORY, "", DOC_PAGE, "Row-oriented list of dicts.",
     "Vue orientee ligne, liste de dicts.", {}, RECORDS_ALIASES},
};

// The texts on `update` and `combine_first` are shorter than the rules in combine.cpp: a shared
// column is touched only when both sides are F64 or both are Str, and missing means NaN or an
// empty text. The mask of `compare` has as many rows as the shorter frame. The `agg` names of
// `pivot` appear in both languages, so a change to them has to be made twice.
constexpr records::FnDoc COMBINE_DOCS[] = {
    {"TarnDFrame.pivot", DOC_CATEGORY, "", DOC_PAGE,
     "Reshapes long data into wide form: unique `index` values become rows, unique `columns` values become new "
     "columns, cells hold `values` aggregated by `agg` ('mean', 'sum', 'count', 'min', or 'max'). The inverse of "
     "melt()/unpivot().",
     "Transforme des donnees longues en format large : les valeurs uniques de `index` deviennent des lignes, celles "
     "de `columns` deviennent de nouvelles colonnes, les cellules contiennent `values` agregees par `agg` ('mean', "
     "'sum', 'count', 'min' ou 'max'). L'inverse de melt()/unpivot().",
     {}, {}},
    {"TarnDFrame.crosstab", DOC_CATEGORY, "", DOC_PAGE, "Frequency cross-tabulation of two columns.",
     "Tableau croise de frequences de deux colonnes.", {}, {}},
    {"TarnDFrame.align", DOC_CATEGORY, "", DOC_PAGE,
     "Aligns two TarnDFrames onto the union of their columns, filling gaps.",
     "Aligne deux TarnDFrames sur l'union de leurs colonnes, comble les trous.", {}, {}},
    {"TarnDFrame.update", DOC_CATEGORY, "", DOC_PAGE,
     "Overwrites shared columns with the other frame's non-missing values, row by row.",
     "Remplace les colonnes partagees par les valeurs non manquantes de l'autre frame, ligne par ligne.", {}, {}},
    {"TarnDFrame.combine_first", DOC_CATEGORY, "", DOC_PAGE,
     "Fills this frame's missing values from the other frame, row by row.",
     "Comble les valeurs manquantes de ce frame avec l'autre frame, ligne par ligne.", {}, {}},
    {"TarnDFrame.compare", DOC_CATEGORY, "", DOC_PAGE,
     "Boolean mask of shared columns showing where two TarnDFrames differ.",
     "Masque booleen des colonnes partagees indiquant ou deux TarnDFrames different.", {}, {}},
    {"TarnDFrame.factorize", DOC_CATEGORY, "", DOC_PAGE, "Encodes a column as (integer codes, unique values).",
     "Encode une colonne en (codes entiers, valeurs uniques).", {}, {}},
};

// The suffix in {col}_qbin repeats the "qbin" that `qcut` passes on when it adds its column, so
// the two must change together. Bins go by rank and not by value: the equal cells 5, 5 with q = 2
// land in bins 0 and 1. Interpolation is linear only between two numbers; gaps at the ends copy
// the nearest one.
constexpr records::FnDoc RESHAPE_DOCS[] = {
    {"TarnDFrame.melt", DOC_CATEGORY, "", DOC_PAGE, "Unpivots id/value columns into long variable/value rows.",
     "Depivote des colonnes id/value en lignes longues variable/value.", {}, {}},
    {"TarnDFrame.qcut", DOC_CATEGORY, "", DOC_PAGE, "Adds {col}_qbin, equal-frequency quantile bin index.",
     "Ajoute {col}_qbin, index de bin par quantile a frequence egale.", {}, {}},
    {"TarnDFrame.interpolate", DOC_CATEGORY, "", DOC_PAGE, "Fills NaN gaps in a column by linear interpolation.",
     "Comble les trous NaN d'une colonne par interpolation lineaire.", {}, {}},
};

}  // namespace

// The tables are local to this file, so this function is the way out for them. A record added to
// an existing table is picked up without a change here, since the whole array is passed; a new
// table needs its own call.
void install_combine_docs(records::Installer& in) {
    in.docs(RELATIONAL_DOCS);
    in.docs(COMBINE_DOCS);
    in.docs(RESHAPE_DOCS);
}

}  // namespace tarn::dframe
