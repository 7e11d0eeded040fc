// The markup of the five widgets of a web app. Each fragment carries the
// component id as the id of its form element and an event attribute calling
// the page script's `twSendEvent` with the id and a value text. In the event
// call the id is a script string (quotes, backslashes and line breaks
// escaped), then E applies, so every id arrives as written and runs nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarn::webapp::components {

// E: & " < become &amp; &quot; &lt;; nothing else changes.
std::string esc(std::string_view text);

// N: the shortest plain decimal that reads back as the same number ("1",
// "0.25", "-0", "NaN", "inf").
std::string number(double v);

std::string button_html(std::string_view id, std::string_view label);
std::string slider_html(std::string_view id, double min, double max, double step, double value);
std::string checkbox_html(std::string_view id, std::string_view label, bool checked);
std::string dropdown_html(std::string_view id, std::span<const std::string_view> options, std::string_view selected);
std::string option_html(std::string_view option, std::string_view selected);
std::string text_input_html(std::string_view id, std::string_view value, std::string_view placeholder);

}  // namespace tarn::webapp::components
