// Word output, the title line and the page finish with its background rule.
#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {
namespace {

constexpr std::string_view WHITE_RULE = ".tw-bg{fill:#ffffff}";

bool is_white(std::string_view background) {
    if (background.size() != 7) return false;
    constexpr std::string_view WHITE = "#ffffff";
    for (std::size_t i = 0; i < 7; ++i) {
        char c = background[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != WHITE[i]) return false;
    }
    return true;
}

}  // namespace

void put_word_ink(std::string& svg, std::uint32_t ground, std::uint32_t colour, double opacity) {
    kit::put_hex_color(svg, kit::ink_on_fill(ground, colour, opacity));
}

void write_words(std::string& svg, std::span<const PlacedWord> placed, const PreparedWords& prepared,
                 std::span<const std::uint32_t> palette, std::uint32_t ground, std::span<const std::size_t> shown) {
    for (const PlacedWord& p : placed) {
        const std::size_t k = p.rank;
        const double v = prepared.values[k];
        const double pct = prepared.total > 0 ? v / prepared.total * 100 : 0;
        const std::string_view word = prepared.words[k];
        svg += "<text data-idx=\"";
        kit::put_uint(svg, k);
        svg += "\" data-lbl=\"";
        kit::escape_xml(svg, word);
        svg += "\" data-v=\"";
        kit::put_f2(svg, v);
        svg += "\" data-kv-Pct=\"";
        kit::put_f2(svg, pct);
        svg += "%\" x=\"";
        kit::put_f2(svg, p.x + p.w * 0.5);
        svg += "\" y=\"";
        kit::put_f2(svg, p.y + p.h * 0.72);
        svg += "\" text-anchor=\"middle\" font-family=\"'Segoe UI',Arial,sans-serif\" font-size=\"";
        kit::put_f2(svg, p.size);
        svg += "\" font-weight=\"700\" fill=\"";
        put_word_ink(svg, ground, tarn::common::palette_color(palette, prepared.source_index[k]));
        svg += "\" style=\"cursor:pointer\">";
        put_fitted_word(svg, word, shown.empty() ? std::string_view::npos : shown[k]);
        svg += "</text>";
    }
}

void svg_title(std::string& svg, std::int32_t width, std::string_view title) {
    if (title.empty()) return;
    svg += "<text x=\"";
    kit::put_int(svg, width / 2);
    svg += "\" y=\"24\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" "
           "font-weight=\"700\" fill=\"#0f172a\" class=\"tw-ttl\">";
    kit::escape_xml(svg, title);
    svg += "</text>";
}

std::string BackgroundRewrite::operator()(std::string document) const {
    const std::size_t at = document.find(WHITE_RULE);
    if (at == std::string::npos) return document;
    document.replace(at, WHITE_RULE.size(), rule);
    return document;
}

BackgroundRewrite background_rewrite(std::string_view background) {
    // Made safe for CSS: a valid colour stays byte-identical, while a text
    // such as "red}</style><script>" can no longer end the rule or the
    // style element.
    std::string rule = ".tw-bg{fill:";
    rule += kit::css_safe(background);
    rule += '}';
    return {std::move(rule)};
}

std::string_view background_of(const WordCloudSpec& spec) {
    return spec.background ? std::string_view(*spec.background) : std::string_view("#ffffff");
}

std::uint32_t ground_of(const WordCloudSpec& spec) { return kit::rgb_of(background_of(spec), 0xffffff); }

void finalize_with_bg(std::string& page, const WordCloudSpec& spec, std::string_view svg,
                      std::string_view background) {
    const std::string hover_json = spec.hover.empty() ? std::string("[]") : hover::slots_to_json(spec.hover);
    // The rule every chart page holds that keeps its picture to the window's
    // width, written with the head: a word cloud drawn 900 wide shrinks into
    // a phone's window, as the other families' pictures do, instead of
    // standing centred past both its sides (its left part then out of reach).
    std::string built = hover::build_chart_html(spec.title, svg, hover_json, hover::RESPONSIVE_STYLE);
    if (!is_white(background)) built = hover::apply_deep(std::move(built), background_rewrite(background));
    page = std::move(built);
}

}  // namespace tarn::wordcloud::common
