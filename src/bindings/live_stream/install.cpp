// The documentation records of the `LiveStream` class.
#include "services/records/installer.h"

namespace tarn::live_stream {

namespace {

// Shared by all five records below, so the class and its methods are filed under one category and
// one documentation page.
constexpr std::string_view CATEGORY = "chart_method";
constexpr std::string_view PAGE = "config/streaming.md";

// clang-format off
constexpr records::ParamDoc CLASS_PARAMS[] = {
    {"kind", "str", "Chart kind: 'line' or 'scatter'. Default: 'line'.", "Type de graphique : 'line' ou 'scatter'. Défaut : 'line'."},
    {"title", "str", "Chart title.", "Titre du graphique."},
    {"max_points", "int", "Ring buffer size; oldest samples are dropped past this. Default: 500.",
     "Taille du buffer circulaire ; les échantillons les plus anciens sont supprimés au-delà. Défaut : 500."},
    {"color_hex", "int", "Series color as a 24-bit RGB integer.", "Couleur de la série en entier RGB 24 bits."},
    {"width", "int", "Canvas width in pixels.", "Largeur du canvas en pixels."},
    {"height", "int", "Canvas height in pixels.", "Hauteur du canvas en pixels."},
};
// Each row holds name, type text, English text and French text. The rows follow the argument order
// of push in live_stream.cpp: x, then y.
constexpr records::ParamDoc PUSH_PARAMS[] = {
    {"x", "float", "X value.", "Valeur X."},
    {"y", "float", "Y value.", "Valeur Y."},
};
// The types are lists because extend takes whole batches, where push takes one number for each
// parameter.
constexpr records::ParamDoc EXTEND_PARAMS[] = {
    {"xs", "list[float]", "X values.", "Valeurs X."},
    {"ys", "list[float]", "Y values.", "Valeurs Y."},
};
// Aliases are bare method names, without the "LiveStream." prefix the record names carry. The
// arrays sit at namespace scope so that they outlive the records that refer to them.
constexpr std::string_view PUSH_ALIASES[] = {"append", "add_point"};
constexpr std::string_view EXTEND_ALIASES[] = {"add_points", "append_many"};
constexpr std::string_view CLEAR_ALIASES[] = {"reset"};
constexpr std::string_view RENDER_ALIASES[] = {"snapshot", "to_chart"};

// One record for the class, then one for each documented method. An empty {} means none: the class
// has no aliases, clear and render have no parameters. A new parameter or alias array must be
// declared above this table, which uses the arrays in its initialiser.
constexpr records::FnDoc DOCS[] = {
    {"LiveStream", CATEGORY, "", PAGE,
     "A bounded ring-buffer accumulator that turns a series of (x, y) samples arriving over time into a continuously redrawn chart. push()/extend()/clear() repaint the same Jupyter output cell in place via IPython's display_id, so the chart updates smoothly with no flicker or new cells.",
     "Un accumulateur à buffer circulaire borné qui transforme une série d'échantillons (x, y) arrivant dans le temps en un graphique redessiné en continu. push()/extend()/clear() repeignent la même cellule de sortie Jupyter sur place via le display_id d'IPython, donc le graphique se met à jour sans scintillement ni nouvelle cellule.",
     CLASS_PARAMS, {}},
    {"LiveStream.push", CATEGORY, "", PAGE,
     "Appends one (x, y) sample, enforces max_points, and redraws the live chart in place.",
     "Ajoute un échantillon (x, y), applique max_points, et redessine le graphique live sur place.",
     PUSH_PARAMS, PUSH_ALIASES},
    {"LiveStream.extend", CATEGORY, "", PAGE,
     "Appends two lists of samples in lock-step, enforces max_points, and redraws the live chart in place.",
     "Ajoute deux listes d'échantillons en parallèle, applique max_points, et redessine le graphique live sur place.",
     EXTEND_PARAMS, EXTEND_ALIASES},
    {"LiveStream.clear", CATEGORY, "", PAGE,
     "Empties the ring buffer and redraws the (now empty) live chart in place.",
     "Vide le buffer circulaire et redessine le graphique live (désormais vide) sur place.",
     {}, CLEAR_ALIASES},
    {"LiveStream.render", CATEGORY, "", PAGE,
     "Renders the current buffer to a standalone Chart object, without touching the live display.",
     "Rend le buffer courant sous forme d'objet Chart autonome, sans toucher à l'affichage live.",
     {}, RENDER_ALIASES},
};
// clang-format on

}  // namespace

// Gives one documentation block and no function body, chart builder or route. The tables in
// installs.h hold such blocks as spans, so DOCS needs static storage.
void install(records::Installer& in) { in.docs(DOCS); }

}  // namespace tarn::live_stream
