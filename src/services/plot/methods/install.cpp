#include "services/plot/methods/table.h"
#include "services/records/installer.h"

namespace tarn::methods {

void install(records::Installer& in) { in.docs(method_docs()); }

}  // namespace tarn::methods
