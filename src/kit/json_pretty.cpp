#include "kit/json_pretty.h"

#include <array>
#include <cstring>

#include "kit/json_string.h"
#include "kit/numfmt.h"

namespace tarn::kit::json {

namespace {

// Indentation is written in one piece up to this depth.
constexpr int MAX_LEVELS = 64;

// Texts that are written between quotes as they are: ASCII without control
// characters, quotation marks or backslashes (keys and most short values).
constexpr auto PLAIN_BYTES = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool plain(std::string_view s) {
    for (const char c : s)
        if (!PLAIN_BYTES[static_cast<unsigned char>(c)]) return false;
    return true;
}

// Spaces enough for the indentation of MAX_LEVELS levels, copied whole (a
// copy of a fixed size is a few register moves) and then cut by the length.
constexpr char SPACES[2 * 64 + 16] = "                                                                "
                                     "                                                                ";

// Below this length a text is first tested for needing no escapes.
constexpr std::size_t SHORT_TEXT = 64;

}  // namespace

PrettyWriter::PrettyWriter(std::string& out, int depth) : out_(out), len_(out.size()), depth_(depth) {
    out_.resize(out_.capacity() > len_ + 256 ? out_.capacity() : len_ + 256);
}

void PrettyWriter::grow(std::size_t n) {
    const std::size_t need = len_ + n;
    out_.resize(need > 2 * out_.size() ? need : 2 * out_.size());
}

void PrettyWriter::put(const char* p, std::size_t n) {
    room(n);
    std::memcpy(at(), p, n);
    len_ += n;
}

void PrettyWriter::finish() {
    if (finished_) return;
    finished_ = true;
    out_.resize(len_);
}

void PrettyWriter::newline(int depth, bool comma) {
    if (depth < 0) depth = 0;
    const int shown = depth < MAX_LEVELS ? depth : MAX_LEVELS;
    room(sizeof SPACES + 2);
    char* p = at();
    if (comma) *p++ = ',';
    *p++ = '\n';
    std::memcpy(p, SPACES, 2 * MAX_LEVELS);
    len_ = static_cast<std::size_t>(p + 2 * shown - out_.data());
    for (int extra = shown; extra < depth; ++extra) put("  ", 2);
}

void PrettyWriter::put_text(std::string_view s) {
    if (s.size() < SHORT_TEXT && plain(s)) {
        room(SHORT_TEXT + 2);
        char* p = at();
        *p = '"';
        // A fixed-size copy of the room reserved is one move of a few words;
        // only the text's own bytes count.
        std::memcpy(p + 1, s.data(), s.size());
        p[s.size() + 1] = '"';
        len_ += s.size() + 2;
        return;
    }
    scratch_.clear();
    put_json_string(scratch_, s, JSON_DOCUMENT);
    put(scratch_.data(), scratch_.size());
}

void PrettyWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (filled_.empty()) return;  // the document's own value
    newline(depth_, filled_.back() != 0);
    filled_.back() = 1;
}

void PrettyWriter::key(std::string_view k) {
    bool comma = false;
    if (!filled_.empty()) {
        comma = filled_.back() != 0;
        filled_.back() = 1;
    }
    newline(depth_, comma);
    if (k.size() < SHORT_TEXT && plain(k)) {  // one copy for the whole key
        write_plain_key(k);
    } else {
        put_text(k);
        put(": ", 2);
    }
    after_key_ = true;
}

void PrettyWriter::write_plain_key(std::string_view k) {
    {
        room(k.size() + 4);
        char* p = at();
        *p = '"';
        std::memcpy(p + 1, k.data(), k.size());
        std::memcpy(p + 1 + k.size(), "\": ", 3);
        len_ += k.size() + 4;
    }
}

KeyLines::KeyLines(std::span<const std::string_view> keys, int depth) : depth_(depth) {
    lines_.reserve(keys.size());
    for (std::string_view k : keys) {
        std::string line = ",\n";
        line.append(static_cast<std::size_t>(2 * (depth < 0 ? 0 : depth)), ' ');
        line += '"';
        line += k;
        line += "\": ";
        Line& slot = lines_.emplace_back();
        slot.size = line.size();
        slot.text.assign(line.begin(), line.end());
        if (slot.text.size() < SLOT) slot.text.resize(SLOT, ' ');
    }
}

void PrettyWriter::key_line(const KeyLines& lines, std::size_t i) {
    bool comma = false;
    if (!filled_.empty()) {
        comma = filled_.back() != 0;
        filled_.back() = 1;
    }
    const std::string_view line = lines.with_comma(i);
    const std::size_t skip = comma ? 0 : 1;
    if (line.size() <= KeyLines::SLOT) {
        room(KeyLines::SLOT);
        std::memcpy(at(), lines.slot(i) + skip, KeyLines::SLOT - 1);  // fixed size: a few moves
        len_ += line.size() - skip;
    } else {
        put(line.data() + skip, line.size() - skip);
    }
    after_key_ = true;
}


void PrettyWriter::open(char bracket) {
    before_value();
    put(bracket);
    filled_.push_back(0);
    ++depth_;
}

void PrettyWriter::close(char bracket) {
    --depth_;
    const bool had_members = !filled_.empty() && filled_.back() != 0;
    if (!filled_.empty()) filled_.pop_back();
    if (had_members) newline(depth_, false);
    put(bracket);
}

void PrettyWriter::string(std::string_view s) {
    before_value();
    put_text(s);
}

void PrettyWriter::number(double v) {
    before_value();
    room(JSON_FLOAT_ROOM);
    len_ = static_cast<std::size_t>(write_json_float_signed_exp(at(), v) - out_.data());
}

void PrettyWriter::integer(std::int64_t v) {
    before_value();
    scratch_.clear();
    put_int(scratch_, v);
    put(scratch_.data(), scratch_.size());
}

void PrettyWriter::uinteger(std::uint64_t v) {
    before_value();
    scratch_.clear();
    put_uint(scratch_, v);
    put(scratch_.data(), scratch_.size());
}

void PrettyWriter::null() {
    before_value();
    put("null", 4);
}

}  // namespace tarn::kit::json
