// Documentation records of grouping and the group-by methods.
#include "services/data/dframe/method_docs.h"

namespace tarn::dframe {

namespace {

// The last field of the TarnDFrame.groupby record is set from this array, the only record here
// that fills that field. At namespace scope it lives as long as the program, like the table.
constexpr std::string_view GROUP_BY[] = {"group_by"};

// Fields are filled by position, so each record must keep the same order, with the English text
// before the French one. The French texts are written without accents. The names ending in agg and
// transform also appear as literals in groupby.cpp, where they are passed to agg_named, so a
// rename has to touch both places. The nth text matches group_nth, where -1 picks a group's last
// row.
constexpr records::FnDoc DOCS[] = {
    {"TarnDFrame.groupby",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "Groups rows by one or more columns for aggregation.",
     "Groupe les lignes par une ou plusieurs colonnes pour agregation.",
     {},
     GROUP_BY},
    {"TarnDFrameGroupBy.agg",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "Per-column aggregation spec.",
     "Specification d'agregation par colonne.",
     {},
     {}},
    {"TarnDFrameGroupBy.mean",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "Mean of every numeric column per group.",
     "Moyenne de chaque colonne numerique par groupe.",
     {},
     {}},
    {"TarnDFrameGroupBy.sum",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "Sum of every numeric column per group.",
     "Somme de chaque colonne numerique par groupe.",
     {},
     {}},
    {"TarnDFrameGroupBy.size",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "Row count per group.",
     "Nombre de lignes par groupe.",
     {},
     {}},
    {"TarnDFrameGroupBy.transform",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "Broadcasts a per-group aggregate back onto every original row.",
     "Diffuse une agregation par groupe sur chaque ligne d'origine.",
     {},
     {}},
    {"TarnDFrameGroupBy.head",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "First n rows of every group.",
     "Les n premieres lignes de chaque groupe.",
     {},
     {}},
    {"TarnDFrameGroupBy.tail",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "Last n rows of every group.",
     "Les n dernieres lignes de chaque groupe.",
     {},
     {}},
    {"TarnDFrameGroupBy.nth",
     DOC_CATEGORY,
     "",
     DOC_PAGE,
     "The nth row of every group (negative indexes from the end).",
     "La n-ieme ligne de chaque groupe (index negatif depuis la fin).",
     {},
     {}},
};

}  // namespace

// Passes the whole table at once, so a record added to DOCS is installed without a change here.
void install_groupby_docs(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::dframe
