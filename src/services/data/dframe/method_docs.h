// The documentation records of the frame's method groups, one table per
// folder; the frame's install hands each to the installer.
#pragma once

#include "services/records/installer.h"

namespace tarn::dframe {

// Every record of a frame method has this category and page.
inline constexpr std::string_view DOC_CATEGORY = "data_method";
inline constexpr std::string_view DOC_PAGE = "canvas/dframe.md";

void install_select_docs(records::Installer& in);
void install_aggregate_docs(records::Installer& in);
void install_groupby_docs(records::Installer& in);
void install_transform_docs(records::Installer& in);
void install_combine_docs(records::Installer& in);
void install_window_docs(records::Installer& in);

}  // namespace tarn::dframe
