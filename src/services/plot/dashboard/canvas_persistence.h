// The saved state of a canvas: one JSON document with every field but the
// placement records (version, width, height, background, elements, pins,
// names, groups, custom_css, custom_js, slots, tips), written in the pretty
// layout and read back exactly; loading rebuilds the placement records from
// the chart elements, so chart references survive the round trip.
//
// Every written state loads again: a canvas holding a number JSON cannot
// carry (NaN, an infinity) is refused before anything is written. Files are
// replaced whole (a failed or killed save leaves the old file), and reading
// refuses files larger than MAX_STATE_BYTES before reading them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/json.h"
#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

inline constexpr std::uint64_t MAX_STATE_BYTES = std::uint64_t{1} << 30;  // 1 GiB

// Where the canvas holds a non-finite number ("element 3 (Circle) field
// `cx`", "pin '0::top'", "slot 'a'"), or nothing.
std::optional<std::string> find_non_finite(const Canvas& canvas);

// The state document. Throws a `Value` CanvasError naming the place of a
// non-finite number.
std::string to_json(const Canvas& canvas);

// Writes the state to `path` (creating its missing folders), whole or not at
// all, as every writer of a caller's path writes (kit::write_output_file: a
// link at `path` is written through). Throws `Value` CanvasErrors for a
// non-finite number or a path holding NUL ("path contains a NUL byte"), `Io`
// ones "cannot create directory for '{path}': {error}" and "cannot write
// '{path}': {error}".
void save(const Canvas& canvas, const std::string& path);

// The two halves of `save`, so a caller can let go of the canvas before the
// file is written: the state document (after the path's NUL check), and the
// writing of a state document.
std::string state_text_for(const Canvas& canvas, const std::string& path);
void write_state(const std::string& path, std::string_view text);

// A canvas from a state text; false with `error` set on a fault.
bool state_from_text(std::string_view text, Canvas& out, kit::json::Error& error);

// Rebuilds `placed` from the chart elements, in element order.
void rebuild_placed(Canvas& canvas);

// Reads a whole file of at most `limit` bytes. Throws an `Io` CanvasError
// "{what} '{path}': {error}" (missing, unreadable, too large, not a regular
// file: a FIFO or a device is refused unread, never waited on) or a `Value`
// one for a path holding NUL. With `missing_ok`, a file that does not exist
// gives nothing instead.
std::optional<std::string> read_text_file(const std::string& path, std::uint64_t limit, std::string_view what,
                                          bool missing_ok = false);

// The fault of a file text that did not read: an `Io` CanvasError "{what}
// '{path}': stream did not contain valid UTF-8" when the text is not UTF-8
// (a text that reads is: the reader takes UTF-8 only), else a `Value` one
// with `value_message`.
[[noreturn]] void throw_unreadable(std::string_view text, const std::string& path, std::string_view what,
                                   const std::string& value_message);

// A canvas from the text of the state file at `path`, with the errors of
// `canvas_load` naming that path.
Canvas canvas_from_text(std::string_view text, const std::string& path);

// `canvas_load`: a canvas from a state file. Throws an `Io` CanvasError
// "cannot read '{path}': {error}" or a `Value` one with the reader's
// "{reason} at line {line} column {column}".
Canvas canvas_load(const std::string& path);

}  // namespace tarn::dashboard
