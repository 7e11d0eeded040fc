// The page scripts of the layout methods, put on a page through one table and
// one function: each step names its method, its script, the configuration it
// reads, whether it needs the picture kit, and which documents of the page it
// reaches. The picture kit goes into a document with the first step that
// needs it there, and never a second time (nor where a page script of the
// caller's already holds it).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/chart_svg.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace tarn::html {
class Page;
}  // namespace tarn::html

namespace tarn::apply {

enum class Step { Margin, BarGap, Flip, Legend, Subtitle, TitleFit, TitleSizeFit, LabelPills };

// Which documents a step's script goes into.
enum class Reach {
    Every,  // the page and every document embedded in it
    Own,    // the page's own document only (a frame's pictures are its own)
    // The document of the page's title: the page's own where it holds its
    // title or no frames; on a page made of frames of other pages, which
    // has no title of its own (comparison, stacked and tab pages), each
    // frame's, judged alike.
    Titled,
};

// A setting the script reads: `name` (a property of `window`) set to a
// JavaScript value. `first_wins`: a later step keeps the value an earlier
// one of the document set (the first change of a title knows how it was drawn).
struct ConfigKey {
    std::string_view name;
    bool first_wins = false;
};

// The shared sections of the picture kit a step sends are a set of bits, one
// for each section (`kit_section(name)`), in the order a page runs them: the
// sections, their order and which of them a step's parts take follow from the
// kit's modules and from the modules the parts import, worked out at build
// time (kit_sections.h).

// A part of a step's script. A named part is the code of a method sent once
// per document as a section of the picture kit (`/*tw-picture-kit:<name>*/`,
// a function on `window.__twKit__.steps`), and the step's own script only
// writes its settings and calls it; an unnamed part is written out whole in
// the step's script.
struct StepPart {
    std::string_view name;
    std::string_view code;
    // The modules of the kit the code imports (`<NAME>_KIT` as embedded).
    std::string_view kit = {};
};

struct MethodStep {
    Step step;
    std::string_view method;
    // The script's parts, each run in a function of its own, in order.
    std::span<const StepPart> parts;
    std::span<const ConfigKey> config;
    // Statements before the parts, in the step's function (a guard that
    // runs the step once per document).
    std::string_view prologue;
    unsigned kit;  // the kit's sections it sends (kit_sections.h)
    Reach reach;
    // Where given, the step's script goes only into a document that does not
    // hold this text yet: a step whose one run at load reads all it needs
    // from the page (the fitting of a title to its size) stands once.
    std::string_view once_mark = {};
    // Where given, a rule of the page's own head that lets its window scroll
    // to what the step pushed past it. It holds only once the step's script
    // has run, so that the script fits the picture first as to a window that
    // cannot scroll (and a later call of the step fits as the first did).
    std::string_view scroll = {};
};

// The rules that let the page's own document scroll (chart pages hide their
// overflow as built). `SCROLLS`: to a card grown past the window, keeping a
// narrower card centred. `SCROLLS_DOWN` (the page shell's): down to a picture
// taller than the window. `SCROLLS_ACROSS`: a picture wider
// than a page that centres it and does not hold it to the window's width (a
// heatmap's, a word cloud's) starts at the window's left edge, the window
// scrolling sideways to the rest, where centred its left part would stand
// where no scrolling reaches; a narrower picture stays centred.
inline constexpr std::string_view SCROLLS =
    "html{overflow:auto!important}body{overflow:visible!important;justify-content:safe center!important}";
using hover::SCROLLS_DOWN;
inline constexpr std::string_view SCROLLS_ACROSS = "body{justify-content:safe center!important}";

using hover::let_window_scroll;

// Whether the first picture of the page is the chart's own: the first child of
// a card, or the picture of a page that has no card at all. On a page of
// cards whose first picture lies elsewhere (a dashboard's layer drawn over its
// panels) that picture is part of a larger layout the size methods cannot
// redo. `svg_at`: where the picture's start tag begins.
bool own_picture(std::string_view page, std::size_t svg_at);

// Whether the page's own document may scroll to its picture: the first
// picture is the chart's own and stands in that document, not in a frame
// (a picture in a frame keeps the frame's window).
bool own_document_scrolls(std::string_view page);

// The table's row of a step.
const MethodStep& method_step(Step step);

// A value for the step's configuration key of the same place in its row.
struct ConfigValue {
    std::string_view name;
    std::string value;  // JavaScript text
};

// The script element of the step with its configuration written first (the
// `</body>` it stands before excluded).
std::string step_script(Step step, std::initializer_list<ConfigValue> config = {});

// The script elements of the picture kit's shared sections, each with the
// mark that tells a document holds it, in the order they must run
// (kit_sections.h): the plot box (`hover::plot_box_kit()`), which every built
// page holds, and the ink (`hover::picture_ink()`), which the page
// background's text colours send as well, among them.
std::span<const hover::OncePiece> picture_kit();
// The pieces of the sections `sections` (a set of `kit_section` bits), in their
// order, written from `into` on (room for every section); how many.
std::size_t kit_pieces(unsigned sections, hover::OncePiece* into);
// The page with `fragment` (script elements, no `</body>`) before the first
// `</body>` of every document, the sections `sections` before it in each
// document that does not hold them yet: for a page script that imports from
// the kit (its sections from `kit_of_imports`, kit_sections.h).
std::string put_with_kit(std::string page, unsigned sections, std::string_view fragment);
html::Page put_with_kit(html::Page page, unsigned sections, std::string_view fragment);
// Every section of the picture kit begins with this mark (and its name).
inline constexpr std::string_view PICTURE_KIT_MARK = html::PICTURE_KIT_MARK;

// Puts the step's script before the `</body>` of the documents it reaches,
// the sections of the picture kit it needs before it in each of them that
// does not hold them yet.
std::string put_step(std::string page, Step step, std::initializer_list<ConfigValue> config = {});
html::Page put_step(html::Page page, Step step, std::initializer_list<ConfigValue> config = {});

}  // namespace tarn::apply
