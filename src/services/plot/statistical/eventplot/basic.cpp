/*
 * Draws the plain variant by handing a row writer to the shared render_rows; the null hook given
 * to centred_rows leaves nothing beneath the ticks.
 */
#include "services/plot/statistical/eventplot/basic.h"

#include "services/plot/statistical/eventplot/common.h"

namespace tarn::eventplot::basic {
namespace {

void rows(tarn::common::Frame& frame, const EventplotSpec& spec, const common::Prepared& p,
          const common::Layout& layout) {
    common::centred_rows(frame, spec, p, layout, nullptr);
}

}  // namespace

std::string render(const EventplotSpec& spec) { return common::render_rows(spec, &rows); }

}  // namespace tarn::eventplot::basic
