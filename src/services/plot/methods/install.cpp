/*
 * Passes the documentation records of the chart methods to the records installer. The records from
 * method_docs go first, then three export records written out here as compile-time constants.
 * Those constants and the arrays they refer to have static storage, so the views handed over stay
 * valid after install returns.
 */
#include <string_view>

#include "services/plot/methods/table.h"
#include "services/records/installer.h"

namespace tarn::methods {

namespace {

using records::FnDoc;
using records::ParamDoc;

// The export methods of `Chart` live with the class itself; their records
// belong with the chart methods.
constexpr std::string_view TO_SVG_A[] = {"svg", "as_svg", "get_svg"};
constexpr std::string_view EXPORT_SVG_A[] = {"save_svg", "svg_export", "write_svg"};
constexpr std::string_view SAVE_A[] = {"save_html", "write", "export_html"};
constexpr ParamDoc SVG_PATH[] = {
    {"path", "str", "Destination .svg file path.", "Chemin du fichier .svg de destination."}};
constexpr ParamDoc HTML_PATH[] = {{"path", "str", "Destination file path (e.g. 'chart.html').",
                                   "Chemin du fichier de destination (ex: 'chart.html')."}};

constexpr FnDoc EXPORT_DOCS[] = {
    {"to_svg",
     "chart_method",
     "",
     "charts/export.md",
     "Extracts and returns the raw SVG string from the chart HTML, or None if not present.",
     "Extrait et retourne la chaîne SVG brute depuis le HTML du graphique, ou None si absente.",
     {},
     TO_SVG_A},
    {"export_svg", "chart_method", "", "charts/export.md", "Saves the chart's SVG to a file.",
     "Enregistre le SVG du graphique dans un fichier.", SVG_PATH, EXPORT_SVG_A},
    {"save", "chart_method", "", "charts/export.md", "Saves the chart HTML to a file at the given path.",
     "Enregistre le HTML du graphique dans un fichier au chemin indiqué.", HTML_PATH, SAVE_A},
};

}  // namespace

void install(records::Installer& in) {
    in.docs(method_docs());
    // EXPORT_DOCS lies in the unnamed namespace and is used nowhere else, so this call is the one
    // way its records reach the installer.
    in.docs(EXPORT_DOCS);
}

}  // namespace tarn::methods
