#include "services/plot/statistical/slope/common.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/page_end.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::slope::common {

namespace {
const std::vector<hover::HoverSlot> NO_SLOTS;
}  // namespace

void open_svg(std::string& svg, const FrameInput& input) {
    tarn::common::svg_open(svg, input.width, input.height);
    tarn::common::svg_heading(svg, input.title, input.width / 2, 26);
}

std::string finalize(std::string svg, const FrameInput& input) {
    return tarn::common::end_page(std::move(svg), input.title, input.hover ? *input.hover : NO_SLOTS);
}

}  // namespace tarn::slope::common
