// The one escaper for every text written into SVG or HTML markup; the drawing
// kit's name for the shared kit's routine.
#pragma once

#include <string>
#include <string_view>

namespace tarn::common {

// Appends `s` with & < > " ' written as &amp; &lt; &gt; &quot; &#39;.
void escape_xml(std::string& out, std::string_view s);

}  // namespace tarn::common
