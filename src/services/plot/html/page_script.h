// The page script that follows the hover data in every chart page: everything
// after `var data=[...];` LF LF up to and including `})();</script>`.
#pragma once

#include <string_view>

namespace tarn::hover {

extern const std::string_view PAGE_SCRIPT_BODY;

}  // namespace tarn::hover
