// Documentation records of the column summaries.
#include "services/data/dframe/method_docs.h"

namespace tarn::dframe {

namespace {

// Shared by every record in DOCS, as is the page below, so a change to either applies to the whole
// table at once.
constexpr std::string_view CATEGORY = "data_method";
constexpr std::string_view PAGE = "canvas/dframe.md";

// A one-word list for the last field of the kurt record. It stands at namespace scope because the
// constexpr table below is built from it and may refer to it for the whole run of the program.
constexpr std::string_view KURTOSIS[] = {"kurtosis"};
// The same kind of list for value_counts, under the same lifetime rule.
constexpr std::string_view COUNTS[] = {"counts"};

// Fields are positional: qualified method name, category, a text left empty throughout, page,
// English summary, French summary, then two lists. Neighbouring fields are plain strings, so
// swapping two of them still compiles and only shows up in the documentation. The French texts are
// written without accents; keep new ones alike. The lists are empty except for the last one of
// kurt and of value_counts. Several summaries state behaviour that the code must keep: kurt is an
// excess value because 3 is subtracted, mode returns all tied values, corrwith takes only numeric
// columns found in both frames, and get_dummies joins column and category with an underscore, so
// column "a" with category "b" gives "a_b".
constexpr records::FnDoc DOCS[] = {
    {"TarnDFrame.sum", CATEGORY, "", PAGE, "Sum of a numeric column.", "Somme d'une colonne numerique.", {}, {}},
    {"TarnDFrame.mean", CATEGORY, "", PAGE, "Mean of a numeric column.", "Moyenne d'une colonne numerique.", {}, {}},
    {"TarnDFrame.min", CATEGORY, "", PAGE, "Minimum of a numeric column.", "Minimum d'une colonne numerique.", {}, {}},
    {"TarnDFrame.max", CATEGORY, "", PAGE, "Maximum of a numeric column.", "Maximum d'une colonne numerique.", {}, {}},
    {"TarnDFrame.std", CATEGORY, "", PAGE, "Standard deviation of a numeric column.",
     "Ecart-type d'une colonne numerique.", {}, {}},
    {"TarnDFrame.var", CATEGORY, "", PAGE, "Sample variance of a numeric column.",
     "Variance echantillon d'une colonne numerique.", {}, {}},
    {"TarnDFrame.median", CATEGORY, "", PAGE, "Median of a numeric column via O(n) selection.",
     "Mediane d'une colonne numerique via selection O(n).", {}, {}},
    {"TarnDFrame.quantile", CATEGORY, "", PAGE,
     "Arbitrary quantile of a numeric column via O(n) selection and linear interpolation.",
     "Quantile arbitraire d'une colonne numerique via selection O(n) et interpolation lineaire.", {}, {}},
    {"TarnDFrame.idxmax", CATEGORY, "", PAGE, "Row index of the maximum value.",
     "Index de ligne de la valeur maximale.", {}, {}},
    {"TarnDFrame.idxmin", CATEGORY, "", PAGE, "Row index of the minimum value.",
     "Index de ligne de la valeur minimale.", {}, {}},
    {"TarnDFrame.first", CATEGORY, "", PAGE, "First value of a numeric column.",
     "Premiere valeur d'une colonne numerique.", {}, {}},
    {"TarnDFrame.last", CATEGORY, "", PAGE, "Last value of a numeric column.",
     "Derniere valeur d'une colonne numerique.", {}, {}},
    {"TarnDFrame.describe", CATEGORY, "", PAGE, "Per-column count/mean/min/max/std.",
     "Count/mean/min/max/std par colonne.", {}, {}},
    {"TarnDFrame.sem", CATEGORY, "", PAGE, "Standard error of the mean of a numeric column.",
     "Erreur standard de la moyenne d'une colonne numerique.", {}, {}},
    {"TarnDFrame.skew", CATEGORY, "", PAGE, "Sample-adjusted (Fisher-Pearson) skewness of a numeric column.",
     "Asymetrie (Fisher-Pearson, ajustee echantillon) d'une colonne numerique.", {}, {}},
    {"TarnDFrame.kurt", CATEGORY, "", PAGE, "Sample-adjusted excess kurtosis of a numeric column.",
     "Kurtosis en exces (ajustee echantillon) d'une colonne numerique.", {}, KURTOSIS},
    {"TarnDFrame.any", CATEGORY, "", PAGE, "True if any value in a column is truthy.",
     "Vrai si une valeur de la colonne est vraie.", {}, {}},
    {"TarnDFrame.all", CATEGORY, "", PAGE, "True if every value in a column is truthy.",
     "Vrai si toutes les valeurs de la colonne sont vraies.", {}, {}},
    {"TarnDFrame.unique", CATEGORY, "", PAGE, "Unique values of a column.", "Valeurs uniques d'une colonne.", {}, {}},
    {"TarnDFrame.value_counts", CATEGORY, "", PAGE, "Counts occurrences per unique value.",
     "Compte les occurrences par valeur unique.", {}, COUNTS},
    {"TarnDFrame.mode", CATEGORY, "", PAGE, "Most frequent value(s) of a column, ties included.",
     "Valeur(s) la/les plus frequente(s) d'une colonne, egalites incluses.", {}, {}},
    {"TarnDFrame.cov", CATEGORY, "", PAGE, "Sample covariance between two columns.",
     "Covariance d'echantillon entre deux colonnes.", {}, {}},
    {"TarnDFrame.corr", CATEGORY, "", PAGE, "Pearson correlation between two columns.",
     "Correlation de Pearson entre deux colonnes.", {}, {}},
    {"TarnDFrame.corr_matrix", CATEGORY, "", PAGE, "Full pairwise Pearson correlation matrix across numeric columns.",
     "Matrice complete de correlation de Pearson entre colonnes numeriques.", {}, {}},
    {"TarnDFrame.corrwith", CATEGORY, "", PAGE,
     "Pearson correlation of each shared numeric column against another TarnDFrame.",
     "Correlation de Pearson de chaque colonne numerique partagee avec un autre TarnDFrame.", {}, {}},
    {"TarnDFrame.get_dummies", CATEGORY, "", PAGE,
     "One-hot encodes a categorical column into {col}_{category} flags.",
     "Encode one-hot une colonne categorielle en indicateurs {col}_{categorie}.", {}, {}},
};

}  // namespace

// Hands over the whole table in one call, so a record added to DOCS is installed without a change
// here. DOCS has static storage, so it outlives the installer whatever that keeps of it.
void install_aggregate_docs(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::dframe
