// The colour-bar strip: a small gradient with the page's value range written
// at its ends. A page carries at most one.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// The strip alone, at "right" (any unknown position), "left", "top" or
// "bottom".
std::string apply_colorbar(std::string page, std::string_view position);
html::Page apply_colorbar(html::Page page, std::string_view position);

// The value-colouring script and a strip of its default scale.
std::string apply_heatify(std::string page, std::string_view position);

}  // namespace tarn::apply
