/*
 * Turns a canvas into its JSON state document and back, and moves that document to and from disk.
 * A save checks the path, refuses non-finite numbers, builds the whole text and only then touches
 * the disk. A load reads the text up to a size limit, parses it into a fresh canvas and derives
 * the placement records, which the document does not hold. `to_json` and `read_state_field` are
 * the two sides of one format and have to change together. `state_from_text` reports a bad
 * document through its result, while the path-based functions throw a CanvasError.
 */
#include "services/plot/dashboard/canvas_persistence.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "kit/blocking_call.h"
#include "kit/files/output_file.h"
#include "kit/files/store_file.h"
#include "kit/json_pretty.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/dashboard/json_read.h"
#include "services/plot/html/hover_json.h"

namespace tarn::dashboard {

namespace json = kit::json;
namespace fs = std::filesystem;

namespace {

// ---- the non-finite check ------------------------------------------------

std::optional<std::string> non_finite_field(const El& el) {
    // Looks at fields of type double and at point lists; a field of another type passes
    // unexamined, so a new type that holds doubles needs a branch here.
    std::optional<std::string> found;
    std::visit(
        [&](const auto& e) {
            std::decay_t<decltype(e)>::fields(e, [&](std::string_view name, const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The callback cannot end the walk over the fields, so this test keeps the first
                // finding from being overwritten by a later one.
                if (found) return;
                if constexpr (std::is_same_v<T, double>) {
                    if (!std::isfinite(value)) found = "field `" + std::string(name) + "`";
                } else if constexpr (std::is_same_v<T, Points>) {
                    for (std::size_t i = 0; i < value.size() && !found; ++i)
                        if (!std::isfinite(value[i].x) || !std::isfinite(value[i].y))
                            found = "field `" + std::string(name) + "` point " + std::to_string(i);
                }
            });
        },
        el.v);
    return found;
}

// ---- writing -------------------------------------------------------------

void write_slot(json::PrettyWriter& w, const hover::HoverSlot& s) {
    // An absent value is written as null, so every slot in the document has the same keys.
    const auto opt = [&w](std::string_view key, const std::optional<std::string>& v) {
        w.key(key);
        if (v) w.string(*v);
        else w.null();
    };
    w.begin_object();
    w.key("title");
    w.string(s.title);
    opt("avatar", s.avatar);
    opt("subtitle", s.subtitle);
    w.key("kv");
    w.begin_array();
    // Written as an array of pairs, not as an object, which keeps the order and allows a repeated
    // key.
    for (const auto& [k, v] : s.kv) {
        w.begin_array();
        w.string(k);
        w.string(v);
        w.end_array();
    }
    w.end_array();
    opt("image", s.image);
    opt("video", s.video);
    opt("html", s.html);
    w.end_object();
}

void write_numbers(json::PrettyWriter& w, std::initializer_list<double> values) {
    w.begin_array();
    for (double v : values) w.number(v);
    w.end_array();
}

// ---- reading -------------------------------------------------------------

constexpr std::string_view STATE_KEYS[] = {"version", "width",      "height",    "background", "elements", "pins",
                                           "names",   "groups",     "custom_css", "custom_js", "slots",    "tips"};
// Counts from the front of STATE_KEYS, so a new optional key belongs at the end of that list.
// Positions there are also the case numbers in `read_state_field`: "pins" is 5 and "tips" is 11,
// and inserting a key in the middle would shift both.
constexpr std::size_t REQUIRED_KEYS = 10;  // slots and tips may be left out

bool read_tips(json::Reader& r, int depth, std::vector<hover::HoverSlot>& out) {
    return json_read::array(r, depth, "a sequence", [&](int d) {
        // `read_hover_slots` takes an array of slots, so each tip is wrapped in an array of one
        // and the single result taken from the front. Going one by one lets a fault be raised
        // while the reader is still at the tip concerned.
        json::Array one(1);
        if (!r.read_value(one[0], d)) return false;
        std::string fault;
        std::optional<std::vector<hover::HoverSlot>> slot = hover::read_hover_slots(json::Value(std::move(one)), &fault);
        if (!slot) return r.fail(fault);
        out.push_back(std::move(slot->front()));
        return true;
    });
}

// Fills `c` as it reads, so a failure can leave it half filled; `state_from_text` therefore passes
// a local canvas and drops it on failure.
bool read_state_field(json::Reader& r, std::size_t field, int depth, Canvas& c) {
    std::uint64_t u = 0;
    switch (field) {
    // The version has to be a number that fits 32 bits; its value is not kept.
    case 0: return json_read::u64(r, depth, u, "u32", UINT32_MAX);
    case 1:
        if (!json_read::u64(r, depth, u, "u32", UINT32_MAX)) return false;
        // The limit given to the read makes this narrowing lossless.
        c.width = static_cast<std::uint32_t>(u);
        return true;
    case 2:
        if (!json_read::u64(r, depth, u, "u32", UINT32_MAX)) return false;
        c.height = static_cast<std::uint32_t>(u);
        return true;
    case 3: return json_read::text(r, depth, c.background);
    case 4: return El::deserialize_list(r, depth, c.elements);
    case 5:
        return json_read::object(r, depth, "a map", [&](const std::string& key, int d) {
            double xy[2];
            if (!json_read::numbers(r, d, xy, 2)) return false;
            c.pins[key] = {xy[0], xy[1]};
            return true;
        });
    case 6:
        return json_read::object(r, depth, "a map", [&](const std::string& key, int d) {
            return json_read::u64(r, d, c.names[key]);
        });
    case 7:
        return json_read::object(r, depth, "a map", [&](const std::string& key, int d) {
            std::vector<std::string> members;
            // Members gather in a local list first, and the group enters the canvas only once its
            // list has been read to the end.
            if (!json_read::array(r, d, "a sequence", [&](int e) { return json_read::text(r, e, members.emplace_back()); }))
                return false;
            c.groups[key] = std::move(members);
            return true;
        });
    case 8:
        return json_read::array(r, depth, "a sequence", [&](int d) {
            auto& pair = c.custom_css.emplace_back();
            std::size_t got = 0;
            const bool ok = json_read::array(r, d, "a tuple of size 2", [&](int e) {
                // A pair that is too long is caught here, at its third item; one that is too short
                // only shows after the array has ended, so ["a"] fails below with "invalid length
                // 1".
                if (got == 2) return r.fail_at("trailing characters", r.pos() + 1);
                return json_read::text(r, e, got++ == 0 ? pair.first : pair.second);
            });
            if (ok && got < 2) return r.fail("invalid length " + std::to_string(got) + ", expected a tuple of size 2");
            return ok;
        });
    case 9:
        return json_read::array(r, depth, "a sequence",
                                [&](int d) { return json_read::text(r, d, c.custom_js.emplace_back()); });
    case 10:
        return json_read::object(r, depth, "a map", [&](const std::string& key, int d) {
            Box box;
            if (!json_read::numbers(r, d, box.data(), 4)) return false;
            c.slots[key] = box;
            return true;
        });
    case 11: return read_tips(r, depth, c.tips);
    default: return false;
    }
}

// Copied into a string at once, because a later strerror call may overwrite its buffer.
std::string error_text(int code) { return std::strerror(code); }

}  // namespace

// Answers the first finding only, in the order elements, pins, slots, worded to fit into the
// message of `to_json`. Element and point numbers count from 0.
std::optional<std::string> find_non_finite(const Canvas& canvas) {
    for (std::size_t i = 0; i < canvas.elements.size(); ++i) {
        const El& el = canvas.elements[i];
        if (auto field = non_finite_field(el))
            return "element " + std::to_string(i) + " (" + std::string(el.kind_name()) + ") " + *field;
    }
    for (const auto& [key, p] : canvas.pins)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "pin '" + key + "'";
    for (const auto& [name, box] : canvas.slots)
        for (double v : box)
            if (!std::isfinite(v)) return "slot '" + name + "'";
    return std::nullopt;
}

std::string to_json(const Canvas& c) {
    // Checked before any output is built, so the writer below meets finite numbers only in
    // elements, pins and slots.
    if (auto where = find_non_finite(c))
        throw CanvasError(CanvasError::Kind::Value,
                          "cannot write the canvas: " + *where + " is not a finite number, which JSON cannot hold");
    // An estimate that only saves reallocations; a low one costs time, not correctness. Ten
    // elements and five pins without charts give 4096 + 4000 + 400 = 8496 bytes. Chart HTML is
    // added by its real size plus an eighth for escaped characters.
    std::size_t reserve = 4096 + c.elements.size() * 400 + c.pins.size() * 80;
    for (const El& el : c.elements)
        if (const El::Chart* chart = el.as<El::Chart>()) reserve += chart->html.size() + chart->html.size() / 8;
    std::string out;
    out.reserve(reserve);
    json::PrettyWriter w(out);
    w.begin_object();
    w.key("version");
    w.uinteger(1);
    w.key("width");
    w.uinteger(c.width);
    w.key("height");
    w.uinteger(c.height);
    w.key("background");
    w.string(c.background);
    w.key("elements");
    w.begin_array();
    for (const El& el : c.elements) El::serialize(el, w);
    w.end_array();
    w.key("pins");
    w.begin_object();
    for (const auto& [key, p] : c.pins) {
        w.key(key);
        write_numbers(w, {p.x, p.y});
    }
    w.end_object();
    w.key("names");
    w.begin_object();
    for (const auto& [name, index] : c.names) {
        w.key(name);
        w.uinteger(index);
    }
    w.end_object();
    w.key("groups");
    w.begin_object();
    for (const auto& [name, members] : c.groups) {
        w.key(name);
        w.begin_array();
        for (const std::string& m : members) w.string(m);
        w.end_array();
    }
    w.end_object();
    w.key("custom_css");
    w.begin_array();
    // Each entry is an array of exactly two strings, the form that case 8 of `read_state_field`
    // insists on.
    for (const auto& [name, css] : c.custom_css) {
        w.begin_array();
        w.string(name);
        w.string(css);
        w.end_array();
    }
    w.end_array();
    w.key("custom_js");
    w.begin_array();
    for (const std::string& js : c.custom_js) w.string(js);
    w.end_array();
    w.key("slots");
    w.begin_object();
    for (const auto& [name, box] : c.slots) {
        w.key(name);
        write_numbers(w, {box[0], box[1], box[2], box[3]});
    }
    w.end_object();
    w.key("tips");
    w.begin_array();
    for (const hover::HoverSlot& s : c.tips) write_slot(w, s);
    w.end_array();
    w.end_object();
    w.finish();
    return out;
}

// The path is tested before the canvas is serialized, so a refused path costs no work.
// `write_state` tests it again because it can also be called with a text made elsewhere.
std::string state_text_for(const Canvas& canvas, const std::string& path) {
    if (kit::has_nul(path)) throw CanvasError(CanvasError::Kind::Value, std::string(kit::NUL_IN_PATH));
    return to_json(canvas);
}

void write_state(const std::string& path, std::string_view text) {
    if (kit::has_nul(path)) throw CanvasError(CanvasError::Kind::Value, std::string(kit::NUL_IN_PATH));
    // Lives to the end of the function and so spans both the folder creation and the write.
    // Nothing below touches a canvas, only the path and the finished text.
    kit::BlockingCall outside_interpreter;
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "a.json" has an empty parent path, and there is no folder to make.
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        // Folders that already exist do not set the error code.
        if (ec)
            throw CanvasError(CanvasError::Kind::Io,
                              "cannot create directory for '" + path + "': " + error_text(ec.value()));
    }
    kit::FileFault fault;
    if (!kit::write_output_file(path, text, fault))
        throw CanvasError(CanvasError::Kind::Io, "cannot write '" + path + "': " + kit::describe(fault));
}

// The argument is evaluated before the call, so a canvas that cannot be written as JSON throws
// while the folders and any earlier file are still untouched.
void save(const Canvas& canvas, const std::string& path) { write_state(path, state_text_for(canvas, path)); }

// `out` is assigned only after the whole document has been read and its end checked; on failure it
// keeps its old content and `error` holds the reader's reason.
bool state_from_text(std::string_view text, Canvas& out, json::Error& error) {
    json::Reader r(text);
    Canvas c;
    const bool ok = json_read::record(r, 0, "struct CanvasState", STATE_KEYS, std::size(STATE_KEYS), REQUIRED_KEYS,
                                      [&](std::size_t f, int d) { return read_state_field(r, f, d, c); }) &&
                    json_read::at_document_end(r);
    if (!ok) {
        error = r.error();
        return false;
    }
    // Has to come after the read, as the records are derived from the finished element list.
    rebuild_placed(c);
    out = std::move(c);
    return true;
}

// Makes one record per chart in element order, skipping other kinds: for a text followed by two
// charts, placed[0].element is 1 and placed[1].element is 2. Edits find a record by the chart's
// `ref_id`, which is not renumbered here, so those ids have to follow the same order. Clearing
// first means a repeated call does not add records twice.
void rebuild_placed(Canvas& c) {
    c.placed.clear();
    for (std::size_t i = 0; i < c.elements.size(); ++i) {
        const El::Chart* chart = c.elements[i].as<El::Chart>();
        if (chart == nullptr) continue;
        PlacedInfo p;
        p.frame = anchors::chart_frame(chart->html, chart->w, chart->h);
        // Replaces the size in the frame just computed, so these two lines must stay after the
        // `chart_frame` call.
        p.frame.width = chart->native_w;
        p.frame.height = chart->native_h;
        p.x = chart->x, p.y = chart->y, p.w = chart->w, p.h = chart->h;
        p.rotation = chart->rotation;
        p.element = i;
        c.placed.push_back(p);
    }
}

// Answers the text, or nothing when the file is missing and `missing_ok` is set; other outcomes
// throw. `what` opens the message, as in "cannot read 'a.json': ...".
std::optional<std::string> read_text_file(const std::string& path, std::uint64_t limit, std::string_view what,
                                          bool missing_ok) {
    const std::string head = std::string(what) + " '" + path + "': ";
    if (kit::has_nul(path)) throw CanvasError(CanvasError::Kind::Value, head + "the path holds a NUL character");
    kit::FileRead read = kit::read_store_file(path, limit);
    switch (read.status) {
    case kit::FileRead::Status::Read: return std::move(read.text);
    case kit::FileRead::Status::Missing:
        if (missing_ok) return std::nullopt;
        throw CanvasError(CanvasError::Kind::Io, head + error_text(ENOENT));
    // Leaves the switch for the throw below, which words the fault.
    case kit::FileRead::Status::Failed: break;
    }
    throw CanvasError(CanvasError::Kind::Io, head + kit::describe(read.fault));
}

// Never returns. The encoding is examined only once parsing has failed, so that bytes that are not
// UTF-8 are reported as a read error (`Io`) and not as a puzzling syntax error; valid text gets
// `value_message` as a `Value` error.
void throw_unreadable(std::string_view text, const std::string& path, std::string_view what,
                      const std::string& value_message) {
    if (!kit::utf8_valid(text))
        throw CanvasError(CanvasError::Kind::Io,
                          std::string(what) + " '" + path + "': stream did not contain valid UTF-8");
    throw CanvasError(CanvasError::Kind::Value, value_message);
}

// `path` serves the error message only; nothing is read from disk here.
Canvas canvas_from_text(std::string_view text, const std::string& path) {
    Canvas c;
    json::Error error;
    if (!state_from_text(text, c, error)) throw_unreadable(text, path, "cannot read", error.text());
    return c;
}

Canvas canvas_load(const std::string& path) {
    kit::BlockingCall outside_interpreter;
    // The result is dereferenced untested, which relies on a missing file throwing: `missing_ok`
    // must not be set in this call. The guard above stays in force through the parsing too.
    return canvas_from_text(*read_text_file(path, MAX_STATE_BYTES, "cannot read"), path);
}

}  // namespace tarn::dashboard
