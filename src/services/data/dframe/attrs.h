// Views of a frame for a person: the short form, a column summary, a preview
// of every column, and complete HTML and Markdown tables.
#pragma once

#include <string>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

std::string frame_repr(const TarnDFrame& f);
std::string frame_info(const TarnDFrame& f);
// The text that `glimpse` prints (without the line end that printing adds).
std::string frame_glimpse(const TarnDFrame& f);
std::string frame_html(const TarnDFrame& f);
std::string frame_markdown(const TarnDFrame& f);

}  // namespace tarn::dframe
