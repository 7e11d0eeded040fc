// Text box widths estimated from three character classes, and the band
// their letters fill about the baseline.
#include "kit/text.h"
#include "kit/unicode_case_table.h"
#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {

double text_box_width(std::string_view text, double size, double pad) {
    double w = pad;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = kit::utf8_decode_next(text, pos);
        double k = 0.55;
        if (c == U' ') {
            k = 0.3;
        } else if (c != kit::NOT_UTF8 && unicode_case::is_uppercase(c)) {
            k = 0.72;
        }
        w += size * k;
    }
    return w;
}

InkBand ink_band(std::string_view text) {
    // A space draws nothing, so it reaches neither up nor down.
    constexpr std::string_view LOW = " acegmnopqrsuvwxyz";
    constexpr std::string_view ON_BASELINE = " abcdefhiklmnorstuvwxzABCDEFGHIJKLMNOPRSTUVWXYZ0123456789";
    bool low = !text.empty(), on_baseline = !text.empty();
    for (const char c : text) {
        low = low && LOW.find(c) != std::string_view::npos;
        on_baseline = on_baseline && ON_BASELINE.find(c) != std::string_view::npos;
    }
    return {low ? 0.54 : 0.73, on_baseline ? 0.0 : 0.21};
}

}  // namespace tarn::wordcloud::common
