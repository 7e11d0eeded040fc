// Documentation records of the window methods and of time resampling.
#include "services/data/dframe/method_docs.h"

namespace tarn::dframe {

namespace {

// One record per window method, with its English and its French text; the French is written
// without accents. {col} and N stand for the column and the window, so a window of 3 on "price" is
// described as adding price_roll3_sum. The rolling entries describe a window that trails the row,
// the expanding ones a range that grows from row 0. In pandas, adjust=False names the recursive
// average, where each result mixes the new value with the previous result.
constexpr records::FnDoc ROLLING_DOCS[] = {
    {"TarnDFrame.rolling_sum", DOC_CATEGORY, "", DOC_PAGE, "Adds {col}_rollN_sum, a trailing rolling sum of window N.",
     "Ajoute {col}_rollN_sum, une somme glissante de fenetre N.", {}, {}},
    {"TarnDFrame.rolling_min", DOC_CATEGORY, "", DOC_PAGE,
     "Adds {col}_rollN_min, a trailing rolling minimum of window N.",
     "Ajoute {col}_rollN_min, un minimum glissant de fenetre N.", {}, {}},
    {"TarnDFrame.rolling_max", DOC_CATEGORY, "", DOC_PAGE,
     "Adds {col}_rollN_max, a trailing rolling maximum of window N.",
     "Ajoute {col}_rollN_max, un maximum glissant de fenetre N.", {}, {}},
    {"TarnDFrame.rolling_std", DOC_CATEGORY, "", DOC_PAGE, "Adds {col}_rollN_std, a trailing rolling std of window N.",
     "Ajoute {col}_rollN_std, un ecart-type glissant de fenetre N.", {}, {}},
    {"TarnDFrame.rolling_mean", DOC_CATEGORY, "", DOC_PAGE,
     "Adds {col}_rollN_mean, a trailing rolling mean of window N.",
     "Ajoute {col}_rollN_mean, une moyenne glissante de fenetre N.", {}, {}},
    {"TarnDFrame.expanding_mean", DOC_CATEGORY, "", DOC_PAGE, "Adds {col}_expanding_mean, a running mean from row 0.",
     "Ajoute {col}_expanding_mean, une moyenne cumulee depuis la ligne 0.", {}, {}},
    {"TarnDFrame.expanding_sum", DOC_CATEGORY, "", DOC_PAGE, "Adds {col}_expanding_sum, a running total from row 0.",
     "Ajoute {col}_expanding_sum, une somme cumulee depuis la ligne 0.", {}, {}},
    {"TarnDFrame.expanding_std", DOC_CATEGORY, "", DOC_PAGE,
     "Adds {col}_expanding_std, a running std (Welford) from row 0.",
     "Ajoute {col}_expanding_std, un ecart-type cumule (Welford) depuis la ligne 0.", {}, {}},
    {"TarnDFrame.ewm_mean", DOC_CATEGORY, "", DOC_PAGE,
     "Adds {col}_ewm_mean, an exponentially weighted moving average (adjust=False semantics).",
     "Ajoute {col}_ewm_mean, une moyenne mobile ponderee exponentiellement (semantique adjust=False).", {}, {}},
};

// The text promises no row for an empty window: with freq_seconds at 60, rows at seconds 0, 59 and
// 130 fill the first and third windows and give two output rows.
constexpr records::FnDoc RESAMPLE_DOCS[] = {
    {"TarnDFrame.resample", DOC_CATEGORY, "", DOC_PAGE,
     "Buckets rows into fixed-width time windows (freq_seconds) over an epoch-second column, then aggregates one or "
     "more columns per window (sum/mean/min/max/count). One output row per non-empty window, sorted ascending by "
     "window start.",
     "Regroupe les lignes en fenetres temporelles de largeur fixe (freq_seconds) sur une colonne secondes-epoch, puis "
     "agrege une ou plusieurs colonnes par fenetre (sum/mean/min/max/count). Une ligne en sortie par fenetre non-vide, "
     "triee par ordre croissant du debut de fenetre.",
     {}, {}},
};

}  // namespace

// The tables are private to this source, so their records reach the installer only through this
// call.
void install_window_docs(records::Installer& in) {
    // The array is passed whole, so a record added to it needs no change here, while a new table
    // needs a call of its own.
    in.docs(ROLLING_DOCS);
    in.docs(RESAMPLE_DOCS);
}

}  // namespace tarn::dframe
