// Name normalisation for registry look-ups: "buildBar" finds "build_bar".
#pragma once

#include <string>
#include <string_view>

namespace tarn::name_norm {

// camelCase / PascalCase to snake_case: an upper-case letter (Unicode
// Uppercase property) becomes its full lower-case mapping, preceded by "_"
// when the character before it was a lower-case letter or a numeric character
// (Nd, Nl, No). Every other character is copied unchanged. Runs of capitals
// therefore collapse ("HTMLPage" gives "htmlpage"). Bytes that are not valid
// UTF-8 are copied unchanged and count as neither letter nor digit.
std::string to_snake_case(std::string_view text);

}  // namespace tarn::name_norm
