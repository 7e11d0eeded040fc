// Text box widths estimated from three character classes.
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

}  // namespace tarn::wordcloud::common
