// The data frame's documentation records.
#include "services/records/installer.h"

namespace tarn::dframe {

namespace {

// Goes into the second field of every record in DOCS, so changing it moves the whole table to
// another category at once. The same text stands in method_docs.h as DOC_CATEGORY. This file does
// not include that header, so the two constants are independent: an edit to one leaves the other
// as it was, and records built from the two then carry different categories.
constexpr std::string_view CATEGORY = "data_method";
// The page that every record in DOCS points to, given as a relative path. It repeats DOC_PAGE of
// method_docs.h in the same way as the category, so if the page is moved both constants have to
// change. Nothing here checks that the page exists; a wrong path still compiles.
constexpr std::string_view PAGE = "canvas/dframe.md";

// Other names for a record sit in arrays of their own because a row of DOCS only refers to them.
// They must be declared before the table and, as DOCS is constexpr, have static storage: a local
// array could not be referred to from a constant. An alias is written bare, "row_at", while the
// record it belongs to carries the qualified name "TarnDFrame.iloc". A second alias is one more
// element here, with no change to the row.
constexpr std::string_view ILOC_ALIASES[] = {"row_at"};

// Belongs to the record of filter_columns, which picks columns by name, and not to filter() or
// query(), which that record's text mentions only to set them apart as working on rows.
constexpr std::string_view FILTER_ALIASES[] = {"columns_like"};

// A single capital letter, and the case matters: the text is stored exactly as written, so "t"
// would be a different alias.
constexpr std::string_view TRANSPOSE_ALIASES[] = {"T"};
// Attached to memory_usage, whose record promises an estimate in bytes per column. The info record
// also speaks of estimated memory but has no alias, so this name leads to the per-column figures
// alone.
constexpr std::string_view MEMORY_ALIASES[] = {"estimated_size"};

// Fields are positional: qualified name first, category second, page fourth, then the English
// text, the French text and, last, the aliases, with {} for none. Both texts are strings, so
// swapping them compiles without complaint. Long texts are adjacent literals joined by the
// compiler, and each piece must carry its own space at the break. The wording repeats facts fixed
// elsewhere by hand: bigdata::histogram names its columns bin_low, bin_high and count, and
// bigdata::chunks cuts 10 rows at size 4 into frames of 4, 4 and 2 rows, hence "at most" in that
// record.
constexpr records::FnDoc DOCS[] = {
    {"TarnDFrame", CATEGORY, "", PAGE,
     "A columnar data frame with a native implementation, built from a dict of columns.",
     "Un tableau de donnees en colonnes a implementation native, construit a partir d'un dict de colonnes.", {}, {}},
    {"TarnDFrame.from_csv", CATEGORY, "", PAGE,
     "Reads a CSV into a TarnDFrame with parallel per-column type inference.",
     "Lit un CSV en TarnDFrame avec inference de type parallele par colonne.", {}, {}},
    {"TarnDFrame.from_records", CATEGORY, "", PAGE,
     "Builds a TarnDFrame from a list of row dicts -- the row-oriented counterpart to the dict-of-columns "
     "constructor. Missing keys in a row become NaN (numeric column) or an empty string (text column).",
     "Construit un TarnDFrame depuis une liste de dicts-ligne -- le pendant oriente-ligne du constructeur "
     "dict-de-colonnes. Les cles absentes d'une ligne deviennent NaN (colonne numerique) ou une chaine vide "
     "(colonne texte).",
     {}, {}},
    {"TarnDFrame.from_pandas", CATEGORY, "", PAGE, "Builds a TarnDFrame from an existing pandas.DataFrame.",
     "Construit un TarnDFrame depuis un pandas.DataFrame existant.", {}, {}},
    {"DFrameBuilder", CATEGORY, "", PAGE, "Chainable column-by-column dataframe builder.",
     "Constructeur de dataframe chainable colonne par colonne.", {}, {}},
    {"TarnDFrame.to_pandas", CATEGORY, "", PAGE, "Converts to a pandas.DataFrame, losslessly.",
     "Convertit vers un pandas.DataFrame, sans perte.", {}, {}},
    {"TarnDFrame.to_markdown", CATEGORY, "", PAGE, "Renders the frame as a GitHub-flavored markdown table string.",
     "Rend le frame sous forme de tableau markdown au format GitHub.", {}, {}},
    {"TarnDFrame.to_html", CATEGORY, "", PAGE, "Renders the frame as a standalone HTML table string.",
     "Rend le frame sous forme de chaine de tableau HTML autonome.", {}, {}},
    {"TarnDFrame.glimpse", CATEGORY, "", PAGE, "Prints row/column counts and a per-column dtype + value preview.",
     "Affiche le nombre de lignes/colonnes et un apercu dtype + valeurs par colonne.", {}, {}},
    {"TarnDFrame.info", CATEGORY, "", PAGE,
     "Human-readable summary: row/column count, each column's dtype, and estimated memory usage.",
     "Resume lisible : nombre de lignes/colonnes, type de chaque colonne, et memoire estimee.", {}, {}},
    {"TarnDFrame.head", CATEGORY, "", PAGE, "First n rows.", "Les n premieres lignes.", {}, {}},
    {"TarnDFrame.tail", CATEGORY, "", PAGE, "Last n rows.", "Les n dernieres lignes.", {}, {}},
    {"TarnDFrame.take", CATEGORY, "", PAGE,
     "Selects rows by position, in the given order (duplicates and reordering allowed); negative indices count from "
     "the end, like Python indexing.",
     "Selectionne des lignes par position, dans l'ordre donne (doublons et reordonnancement autorises) ; les indices "
     "negatifs comptent depuis la fin, comme l'indexation Python.",
     {}, {}},
    {"TarnDFrame.iloc", CATEGORY, "", PAGE,
     "Returns one row as a dict, by position; negative indices count from the end, like Python indexing.",
     "Retourne une ligne sous forme de dict, par position ; les indices negatifs comptent depuis la fin, comme "
     "l'indexation Python.",
     {}, ILOC_ALIASES},
    {"TarnDFrame.select", CATEGORY, "", PAGE, "Keeps only the given columns.", "Ne garde que les colonnes donnees.", {},
     {}},
    {"TarnDFrame.filter_columns", CATEGORY, "", PAGE,
     "Keeps only columns whose name matches a regex pattern (distinct from query()/filter(), which filter rows).",
     "Ne garde que les colonnes dont le nom correspond a un motif regex (distinct de query()/filter(), qui filtrent "
     "les lignes).",
     {}, FILTER_ALIASES},
    {"TarnDFrame.select_dtypes", CATEGORY, "", PAGE, "Keeps only columns matching a dtype.",
     "Ne garde que les colonnes correspondant a un dtype.", {}, {}},
    {"TarnDFrame.rename", CATEGORY, "", PAGE, "Renames columns via a mapping.", "Renomme des colonnes via un mapping.",
     {}, {}},
    {"TarnDFrame.assign", CATEGORY, "", PAGE, "Adds or replaces a column.", "Ajoute ou remplace une colonne.", {}, {}},
    {"TarnDFrame.insert", CATEGORY, "", PAGE,
     "Inserts a column at a specific position, unlike assign() which always appends at the end.",
     "Insere une colonne a une position precise, contrairement a assign() qui ajoute toujours a la fin.", {}, {}},
    {"TarnDFrame.copy", CATEGORY, "", PAGE, "Returns an independent copy of the frame.",
     "Retourne une copie independante du frame.", {}, {}},
    {"TarnDFrame.transpose", CATEGORY, "", PAGE,
     "Swaps rows and columns: former column names become the first column (or values from `label_col` if given), "
     "and each row becomes a new column named row0, row1, ... Cells are coerced to string since a transposed row can "
     "mix the original per-column types.",
     "Echange lignes et colonnes : les anciens noms de colonnes deviennent la premiere colonne (ou les valeurs de "
     "`label_col` si fourni), et chaque ligne devient une nouvelle colonne nommee row0, row1, ... Les cellules sont "
     "converties en chaine car une ligne transposee peut melanger les types des colonnes d'origine.",
     {}, TRANSPOSE_ALIASES},
    {"TarnDFrame.dtypes", CATEGORY, "", PAGE, "Maps column name to inferred dtype.",
     "Associe chaque colonne a son dtype inferre.", {}, {}},
    {"TarnDFrame.memory_usage", CATEGORY, "", PAGE, "Estimated bytes held per column.",
     "Estimation des octets occupes par colonne.", {}, MEMORY_ALIASES},
    {"TarnDFrame.chunks", CATEGORY, "", PAGE,
     "Splits the frame into a list of row-chunked frames of at most `size` rows each, for streaming/batched "
     "processing of datasets too large to transform in one pass.",
     "Decoupe le frame en une liste de frames de `size` lignes maximum chacun, pour un traitement en flux/par lots de "
     "datasets trop volumineux pour etre transformes en une seule passe.",
     {}, {}},
    {"TarnDFrame.approx_quantile", CATEGORY, "", PAGE,
     "Approximate quantile via reservoir sampling: on columns larger than max_samples, computes the exact quantile of "
     "a fixed-size random sample instead of the full O(n) selection quantile() does on every call \u2014 a "
     "bounded-cost estimate for repeated quantile queries on very large columns.",
     "Quantile approximatif par reservoir sampling : sur les colonnes plus grandes que max_samples, calcule le "
     "quantile exact d'un echantillon aleatoire de taille fixe plutot que la selection O(n) complete que fait "
     "quantile() a chaque appel \u2014 un cout borne pour des requetes de quantile repetees sur de tres grandes "
     "colonnes.",
     {}, {}},
    {"TarnDFrame.nunique_all", CATEGORY, "", PAGE,
     "Distinct-value count for every column at once, computed in parallel across columns \u2014 a one-call "
     "data-profiling summary instead of one nunique(col) per column.",
     "Nombre de valeurs distinctes pour toutes les colonnes a la fois, calcule en parallele sur les colonnes \u2014 "
     "un resume de profilage en un seul appel plutot qu'un nunique(col) par colonne.",
     {}, {}},
    {"TarnDFrame.histogram", CATEGORY, "", PAGE,
     "Single-pass, fixed-bin-count histogram of a numeric column: returns a TarnDFrame with bin_low, bin_high and "
     "count columns. O(n) counting rather than sorting, so it stays cheap regardless of column size.",
     "Histogramme a nombre de bins fixe, en une seule passe, d'une colonne numerique : retourne un TarnDFrame avec "
     "les colonnes bin_low, bin_high et count. Comptage O(n) plutot qu'un tri, donc le cout reste faible quelle que "
     "soit la taille de la colonne.",
     {}, {}},
    {"TarnDFrame.sample_frac", CATEGORY, "", PAGE,
     "Random row sample sized by fraction (0.0-1.0) rather than a fixed count like sample().",
     "Echantillon aleatoire de lignes dimensionne par fraction (0.0-1.0) plutot qu'un nombre fixe comme sample().", {},
     {}},
    {"TarnDFrame.values", CATEGORY, "", PAGE, "Row-major list-of-lists view of every cell.",
     "Vue ligne par ligne, liste de listes, de chaque cellule.", {}, {}},
    {"TarnDFrame.drop", CATEGORY, "", PAGE, "Drops the given columns.", "Supprime les colonnes donnees.", {}, {}},
    {"TarnDFrame.clip", CATEGORY, "", PAGE, "Clamps a numeric column between two bounds.",
     "Borne une colonne numerique entre deux limites.", {}, {}},
    {"TarnDFrame.pipe", CATEGORY, "", PAGE, "Passes self into a Python function, chainable.",
     "Passe self dans une fonction Python, chainable.", {}, {}},
};

}  // namespace

// Hands over the whole table in one call, in the order written. The array is passed itself,
// without a separate count, so a new record needs only a new row in DOCS. The table and its alias
// arrays live as long as the program, so views into them do not dangle after this returns. The
// rows hold text alone and bind no name to an implementation: adding one creates no method, and
// renaming a method leaves its record unchanged until the row is edited too.
void install(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::dframe
