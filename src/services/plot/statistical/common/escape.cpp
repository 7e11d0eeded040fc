/*
 * Forwards to the shared kit's escaper, adding no rules of its own.
 */
#include "services/plot/statistical/common/escape.h"

#include "kit/text.h"

namespace tarn::common {

void escape_xml(std::string& out, std::string_view s) { kit::escape_xml(out, s); }

}  // namespace tarn::common
