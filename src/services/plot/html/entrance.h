// Whether the marks of a page play the shell's entrance animation.
//
// Every mark of a chart page pops in on its own. A browser animates a few
// hundred marks at once without trouble, but past a thousand its main thread
// stalls for seconds (minutes at tens of thousands), and the page answers
// neither the mouse nor a script until they are done. A document of more
// marks than `ENTRANCE_MARK_LIMIT` therefore holds the shell's still rules
// (`STILL_RULES` of page_shell.h) in place of its entrance rules: its marks
// stand in place as soon as they are drawn and keep their hover effects;
// no entrance animation starts at all. A document of fewer marks keeps the
// shell as written, byte for byte. Animations a caller asks for (the
// configured stagger, `animate`, `pulse`, ...) are rules of their own and
// stay.
//
// The choice is made once per finished page, where a page leaves the system
// (a chart call, a chart method, a page of charts), from the marks the page
// then holds: a step that adds marks can move a page over the line, and one
// that removes them brings the entrance back. Each document counts its own
// marks: in a page of frames, every `srcdoc` document (at any depth) gets the
// rules its own marks call for. A document without the shell's rules is left
// as it is.
//
// Cost: the marks are counted only in a document that holds the shell's
// rules (found in its head), and only up to the limit, so a large page is
// read once at most, at memory speed; a page of many marks stops after its
// first thousand.
#pragma once

#include <cstddef>
#include <string>

#include "services/plot/html/page.h"

namespace tarn::hover {

// A document of more marks than this plays no entrance animation. Marks are
// the elements the entrance rules animate: `rect`, `circle`, `path`, `polygon`
// and `line` start tags with a `data-idx` attribute. The page script
// (page_script.cpp) writes the same number: only past it does it ask whether
// its marks animate before it writes their entrance delays.
inline constexpr std::size_t ENTRANCE_MARK_LIMIT = 1000;

// The page with each of its documents' entrance rules fitted to its marks.
std::string fit_entrance(std::string page);
html::Page fit_entrance(html::Page page);

}  // namespace tarn::hover
