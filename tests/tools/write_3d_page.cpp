// Writes one 3D page through the page writer, for the browser tests:
//   write_3d_page <mode> <scene> [extra declarations] [chart theme] < request.json > page.html
// The request gives x, y, z, color_values, color_labels, title, x_label,
// y_label, z_label, width, height and background as the builders read them.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "kit/numfmt.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/scene3d/js_3d.h"
#include "services/plot/statistical/theme/apply_chart_theme.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: write_3d_page <mode> <scene> [extra] [theme] < request.json\n", stderr);
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    auto [args, title, opts] = tarn::chart_input::parse_all(text);
    const std::vector<double> none;
    const std::vector<std::string> no_labels;
    std::string page = tarn::js_3d::render_3d_html_impl(
        tarn::kit::sat_u8(std::stod(argv[1])), title, args.x ? *args.x : none, args.y ? *args.y : none,
        args.z ? *args.z : none, opts.x_label.value_or(""), opts.y_label.value_or(""), opts.z_label.value_or("Z"),
        opts.color_values ? *opts.color_values : none, opts.color_labels ? *opts.color_labels : no_labels,
        opts.width.value_or(900), opts.height.value_or(560), opts.background, argv[2], argc > 3 ? argv[3] : "");
    if (argc > 4) page = tarn::theme::apply_chart_theme(std::move(page), argv[4]);
    std::fwrite(page.data(), 1, page.size(), stdout);
    return 0;
}
