// The data frame's documentation records.
#include "services/records/installer.h"

namespace tarn::dframe {

namespace {

constexpr std::string_view CATEGORY = "data_method";
constexpr std::string_view PAGE = "canvas/dframe.md";

constexpr records::FnDoc DOCS[] = {
    {"TarnDFrame", CATEGORY, "", PAGE,
     "A columnar data frame with a native implementation, built from a dict of columns.",
     "Un tableau de donnees en colonnes a implementation native, construit a partir d'un dict de colonnes.", {}, {}},
    {"TarnDFrame.from_csv", CATEGORY, "", PAGE,
     "Reads a CSV into a TarnDFrame with parallel per-column type inference.",
     "Lit un CSV en TarnDFrame avec inference de type parallele par colonne.", {}, {}},
};

}  // namespace

void install(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::dframe
