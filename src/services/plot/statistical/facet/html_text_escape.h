// Escaper of the facet page's own texts (page title, cell labels); the facet
// page's name for the shared kit's routine.
#pragma once

#include <string>
#include <string_view>

namespace tarn::facet {

// & < > become &amp; &lt; &gt;; quotes and everything else are copied.
std::string html_text_escape(std::string_view text);

}  // namespace tarn::facet
