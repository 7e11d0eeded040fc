// Baking the process-wide page settings into a page: what the `Chart`
// constructor does to every page it wraps. Chart methods and composite pages
// never bake again.
#pragma once

#include <string>

namespace tarn::config {

// The style text of the visual settings (empty when none is set).
std::string baked_style();

// The script text of the interactive settings; never empty, since the
// axis-tick classifier is always there.
std::string baked_script();

// The page with the process-wide background applied, then the style block
// before the first `</head>` and the script block before the first `</body>`
// of the page and of every page embedded in it.
std::string bake_page(std::string page);

}  // namespace tarn::config
