// The page script that follows the hover data in every chart page: everything
// after `var data=[...];` LF LF up to and including `})();</script>`.
#pragma once

#include <string_view>

namespace tarn::hover {

// The script in three parts: the helpers and the chart's marks, the naming of
// the marks that link two marks (sent only on pages that draw such marks
// without their names), and the rest.
extern const std::string_view PAGE_SCRIPT_MARKS;
extern const std::string_view PAGE_SCRIPT_LINK_NAMES;
extern const std::string_view PAGE_SCRIPT_REST;

}  // namespace tarn::hover
