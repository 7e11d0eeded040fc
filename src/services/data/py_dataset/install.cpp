// The documentation records of the `Dataset` class.
#include "services/records/installer.h"

namespace tarn::py_dataset {

namespace {

// Shared by all the records in DOCS, so a moved page is changed here alone.
constexpr std::string_view PAGE = "api/dataset.md";

// One row per documented parameter: name, type, then the description in English and in French. The
// array lives at namespace scope because the constexpr DOCS below refers to it.
constexpr records::ParamDoc FROM_LIST_PARAMS[] = {
    {"values", "list[float]", "List of numeric values.", "Liste de valeurs numériques."},
};
// Kept apart from the list above because each record in DOCS takes its own parameter list;
// par_stats, without parameters, passes empty braces.
constexpr records::ParamDoc INTO_CHUNKS_PARAMS[] = {
    {"n", "int", "Number of chunks to split into.", "Nombre de morceaux en lesquels diviser."},
};

// clang-format off
constexpr records::FnDoc DOCS[] = {
    {"from_list", "data", "", PAGE, "Creates a Dataset from a Python list of float values.",
     "Crée un Dataset à partir d'une liste Python de valeurs float.", FROM_LIST_PARAMS, {}},
    {"par_stats", "data", "", PAGE, "Computes descriptive statistics in parallel: min, max, mean, variance, std_dev, sum, count.",
     "Calcule des statistiques descriptives en parallèle: min, max, mean, variance, std_dev, sum, count.", {}, {}},
    {"into_chunks", "data", "", PAGE, "Splits the dataset into n equal-sized chunks and returns them as a list of Dataset objects.",
     "Divise le dataset en n morceaux de taille égale et les retourne sous forme de liste d'objets Dataset.", INTO_CHUNKS_PARAMS, {}},
};
// clang-format on

}  // namespace

// Hands over the whole array in one call, so a further record needs only its row in DOCS.
void install(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::py_dataset
