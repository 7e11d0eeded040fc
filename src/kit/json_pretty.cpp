#include "kit/json_pretty.h"

#include "kit/json_string.h"
#include "kit/numfmt.h"

namespace tarn::kit::json {

void PrettyWriter::newline(int depth) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth < 0 ? 0 : depth) * 2, ' ');
}

void PrettyWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (filled_.empty()) return;  // the document's own value
    if (filled_.back()) out_ += ',';
    filled_.back() = true;
    newline(depth_);
}

void PrettyWriter::key(std::string_view k) {
    if (!filled_.empty()) {
        if (filled_.back()) out_ += ',';
        filled_.back() = true;
    }
    newline(depth_);
    put_json_string(out_, k, JSON_DOCUMENT);
    out_ += ": ";
    after_key_ = true;
}

void PrettyWriter::open(char bracket) {
    before_value();
    out_ += bracket;
    filled_.push_back(false);
    ++depth_;
}

void PrettyWriter::close(char bracket) {
    --depth_;
    const bool had_members = !filled_.empty() && filled_.back();
    if (!filled_.empty()) filled_.pop_back();
    if (had_members) newline(depth_);
    out_ += bracket;
}

void PrettyWriter::string(std::string_view s) {
    before_value();
    put_json_string(out_, s, JSON_DOCUMENT);
}

void PrettyWriter::number(double v) {
    before_value();
    put_json_float_signed_exp(out_, v);
}

void PrettyWriter::integer(std::int64_t v) {
    before_value();
    put_int(out_, v);
}

void PrettyWriter::uinteger(std::uint64_t v) {
    before_value();
    put_uint(out_, v);
}

void PrettyWriter::null() {
    before_value();
    out_ += "null";
}

}  // namespace tarn::kit::json
