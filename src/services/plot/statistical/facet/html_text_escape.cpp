/*
 * Escapes the facet page's own texts by handing them to the kit.
 */
#include "services/plot/statistical/facet/html_text_escape.h"

#include "kit/text.h"

namespace tarn::facet {

std::string html_text_escape(std::string_view text) { return kit::html_text_esc(text); }

}  // namespace tarn::facet
