/*
 * Sends a request to the renderer of its variant through a table of function pointers indexed by
 * the variant number. The rows must stand in the order of CandlestickVariant::Code, since nothing
 * else ties a number to its renderer. A row left out would still compile and leave a null pointer
 * at the end of the table.
 */
#include "services/plot/statistical/candlestick/render_candlestick_html.h"

#include <array>

#include "services/plot/statistical/candlestick/basic.h"
#include "services/plot/statistical/candlestick/heikin.h"
#include "services/plot/statistical/candlestick/hollow.h"
#include "services/plot/statistical/candlestick/indicators.h"
#include "services/plot/statistical/candlestick/line.h"
#include "services/plot/statistical/candlestick/milestone.h"
#include "services/plot/statistical/candlestick/mountain.h"
#include "services/plot/statistical/candlestick/ohlc.h"
#include "services/plot/statistical/candlestick/outlined.h"
#include "services/plot/statistical/candlestick/range.h"
#include "services/plot/statistical/candlestick/variant.h"
#include "services/plot/statistical/candlestick/volume.h"

namespace tarn::candlestick {
namespace {

using Renderer = std::string (*)(const CandlestickSpec&);

// Row v draws variant v.
constexpr std::array<Renderer, CandlestickVariant::COUNT> VARIANT_ROUTES{{
    &basic::render,
    &hollow::render,
    &ohlc::render,
    &heikin::render,
    &outlined::render,
    &line::render,
    &mountain::render,
    &range::render,
    &volume::render,
    &milestone::render,
    &indicators::render,
}};

}  // namespace

std::string render_candlestick_html(const CandlestickSpec& spec) {
    // The number is checked before the lookup because the field can hold up to 255: 9 goes to the
    // milestone renderer, while 11 and above go to row 0, the basic one.
    return VARIANT_ROUTES[spec.variant < VARIANT_ROUTES.size() ? spec.variant : 0](spec);
}

}  // namespace tarn::candlestick
