#include "services/plot/statistical/wordcloud/word_marks.h"

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::wordcloud::marks {

void tooltip_attrs(std::string& out, std::int64_t index, std::string_view word, double v, double pct) {
    out += " data-idx=\"";
    kit::put_int(out, index);
    out += "\" data-lbl=\"";
    kit::escape_xml(out, word);
    out += "\" data-v=\"";
    kit::put_f2(out, v);
    out += "\" data-kv-Pct=\"";
    kit::put_f2(out, pct);
    out += "%\"";
}

std::size_t reserve_bytes(std::size_t count, std::size_t per_mark, std::size_t base) {
    // Reserving is a hint: a count too large to reserve for is written as it grows.
    const std::uint64_t want = kit::sat_add_u64(kit::sat_mul_u64(count, per_mark), base);
    return want > (std::uint64_t{1} << 32) ? base : static_cast<std::size_t>(want);
}

}  // namespace tarn::wordcloud::marks
