// Chart-method keys of a chart request: top-level keys that name a chart
// method run that method on the page the builder returned, in ascending byte
// order of the keys.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/records/records.h"

namespace tarn::method_keys {

// Where the pass finds its methods and their documentation. The dispatcher
// uses the chart-method table and the documentation registry; tests hand in
// small tables of their own.
struct MethodLookup {
    // Exact name, then its snake_case form; null when no method has the name.
    const records::MethodEntry* (*find_method)(std::string_view key);
    // The first documentation record named exactly `key`, or null.
    const records::FnDoc* (*find_doc)(std::string_view key);
};

// Applies the chart-method keys of `request` to `page`, from the members the
// request was read into (a bare NaN or infinity read as 0, as in the
// records). A request that is not one JSON object leaves the page unchanged.
void apply(html::Page& page, const chart_input::Request& request, const MethodLookup& lookup);

// The argument object text of a method key, as the key's value stands for
// it: an object with its keys sorted at every level (a repeated key keeping
// its last value), or the one parameter's value keyed by its name.
std::string argument_text(const records::MethodArgument& argument);

// True for the request fields that are also chart-method names and that act
// through the builder and the page post-pass only; running them again as
// methods would draw captions, subtitles, value labels and watermarks twice,
// blank colours, write zero sizes, empty tooltip data and re-sort bars.
// `title` and `labels` are not among them: they run again as methods. A JSON
// object under one of these keys is the method's own argument form and runs
// the method.
bool acts_through_builder(std::string_view key);

}  // namespace tarn::method_keys
