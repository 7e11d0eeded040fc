// The comparison funnel: one funnel column per named series, side by side,
// each scaled to its own largest stage and labelled after `text_info`.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/funnel/spec.h"

namespace tarn::funnel::compare {

// The complete page, or the empty text when there is no series.
std::string render(const FunnelSpec& spec);

// The value text of stage j of a series after `text_info`: the known parts
// ("value", "percent_initial", "percent_previous", "percent_total") joined
// by " · ", every other part passed over.
std::string value_text(std::string_view text_info, std::span<const double> values, std::size_t j, double sum);

}  // namespace tarn::funnel::compare
