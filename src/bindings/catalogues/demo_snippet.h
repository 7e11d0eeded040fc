// The Python snippet that shows how to call one demo request.
#pragma once

#include <string>
#include <string_view>

#include "services/records/records.h"

namespace tarn::demos {

// Six or more lines:
//   import tarnwick as tw
//   (empty)
//   c = tw.{chart}(
//       "{Variant} demo",
//       {keywords}[,
//       {arg_name}="{variant}"]
//   )
// The title is the variant with its first letter in upper case. The extra
// argument is left out for "basic" and "default" and when the keywords
// already pass `{arg_name}="`. Long list arguments break after a comma once
// the line passes 111 characters; continuation lines start with 8 spaces.
std::string demo_snippet(std::string_view chart, std::string_view variant, const records::DemoRow& row,
                         std::string_view arg_name);

}  // namespace tarn::demos
