// The page scripts of the layout methods, put on a page through one table and
// one function: each step names its method, its script, the configuration it
// reads, whether it needs the picture kit, and which documents of the page it
// reaches. The picture kit goes into a document with the first step that
// needs it there, and never a second time (nor where a page script of the
// caller's already holds it).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/chart_svg.h"
#include "services/plot/html/page_edit.h"

namespace tarn::html {
class Page;
}  // namespace tarn::html

namespace tarn::apply {

enum class Step { Margin, BarGap, Flip, Legend, Subtitle, TitleFit, TitleSizeFit, LabelPills };

// Which documents a step's script goes into.
enum class Reach {
    Every,  // the page and every document embedded in it
    Own,    // the page's own document only (a frame's pictures are its own)
};

// A setting the script reads: `name` (a property of `window`) set to a
// JavaScript value. `first_wins`: a later step keeps the value an earlier
// one of the document set (the first change of a title knows how it was drawn).
struct ConfigKey {
    std::string_view name;
    bool first_wins = false;
};

// The sections of the picture kit a step calls into (several at once as
// a sum): the category labels, the picture (view, furniture, boxes, ink,
// header band), and the bars (plot box and plain bars, which use the other
// two and bring them along).
enum KitSection : unsigned { KIT_NONE = 0, KIT_LABELS = 1, KIT_PICTURE = 2, KIT_BARS = 4 };

// A part of a step's script. A named part is the code of a method sent once
// per document as a section of the picture kit (`/*tw-picture-kit:<name>*/`,
// a function on `window.__twKit__.steps`), and the step's own script only
// writes its settings and calls it; an unnamed part is written out whole in
// the step's script.
struct StepPart {
    std::string_view name;
    std::string_view code;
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
    unsigned kit;  // the KitSection values it needs
    Reach reach;
    // Where given, the step's script goes only into a document that does not
    // hold this text yet: a step whose one run at load reads all it needs
    // from the page (the fitting of a title to its size) stands once.
    std::string_view once_mark = {};
};

// The table, one row per step.
std::span<const MethodStep> method_steps();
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
// mark that tells a document holds it, in the order they must run.
std::span<const hover::OncePiece> picture_kit();
// The script elements of the kit's sections that hold the methods' code, one
// for each named part of the table, with their marks.
std::span<const hover::OncePiece> picture_kit_steps();
// Every section of the picture kit begins with this mark (and its name).
inline constexpr std::string_view PICTURE_KIT_MARK = html::PICTURE_KIT_MARK;

// Puts the step's script before the `</body>` of the documents it reaches,
// the sections of the picture kit it needs before it in each of them that
// does not hold them yet.
std::string put_step(std::string page, Step step, std::initializer_list<ConfigValue> config = {});
html::Page put_step(html::Page page, Step step, std::initializer_list<ConfigValue> config = {});

}  // namespace tarn::apply
