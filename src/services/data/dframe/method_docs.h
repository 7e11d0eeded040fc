// The documentation records of the frame's method groups, one table per
// folder; the frame's install hands each to the installer.
#pragma once

#include "services/records/installer.h"

namespace tarn::dframe {

void install_select_docs(records::Installer& in);
void install_aggregate_docs(records::Installer& in);
void install_groupby_docs(records::Installer& in);

}  // namespace tarn::dframe
