// Page edits on a page held as text (never a Chart: a page handed in through
// the C interface or the Python string path): a chain of twenty edits, style
// rules before `</head>`, scripts before `</body>` and overlays with their
// kit, on a large bar page, and on the same page holding one embedded
// document (a frame written in `srcdoc`) near its end.
//
//   tarn_bench_page_edits [bars]   milliseconds of the chain (best of seven) on each page
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/plot/apply/overlay_kit.h"
#include "services/plot/html/page_edit.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string bar_page(std::size_t bars, bool with_frame) {
    std::string page = "<html><head><title>bars</title></head><body><svg data-tw=\"60,40,800,400\">";
    for (std::size_t i = 0; i < bars; ++i) {
        page += "<rect class=\"tw-bar\" data-idx=\"" + std::to_string(i) + "\" data-v=\"" + std::to_string(i % 97) +
                "\" x=\"" + std::to_string(60 + i % 800) + "\" y=\"100\" width=\"0.08\" height=\"300\" fill=\"#636efa\"/>";
    }
    page += "</svg>";
    if (with_frame) page += "<iframe srcdoc=\"&lt;html&gt;&lt;head&gt;&lt;/head&gt;&lt;body&gt;&lt;svg&gt;&lt;/svg&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe>";
    page += "</body></html>";
    return page;
}

std::string chain(std::string page) {
    for (int i = 0; i < 20; ++i) {
        switch (i % 4) {
            case 0: page = tarn::hover::inject_style(std::move(page), ".tw-bar{opacity:.9}"); break;
            case 1: page = tarn::hover::inject_script(std::move(page), "window.__tw_x__=1;", "void 0;"); break;
            case 2: page = tarn::hover::inject_before_body(std::move(page), "<p>note</p></body>"); break;
            default:
                page = tarn::apply::overlay::add(std::move(page), "bench", "{}",
                                                 tarn::apply::overlay::page_script("bench", "append(el('g',{}));"));
        }
    }
    return page;
}

double best_ms(const std::string& page) {
    double best = 1e300;
    std::size_t keep = 0;
    for (int r = 0; r < 7; ++r) {
        const auto t0 = Clock::now();
        const std::string out = chain(page);
        const auto t1 = Clock::now();
        keep += out.size();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    if (keep == 0) std::printf("?");
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t bars = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 40000;
    const std::string plain = bar_page(bars, false), framed = bar_page(bars, true);
    std::printf("page of %zu bars (%zu bytes), twenty edits: %.2f ms\n", bars, plain.size(), best_ms(plain));
    std::printf("the same page holding a frame: %.2f ms\n", best_ms(framed));
    return 0;
}
