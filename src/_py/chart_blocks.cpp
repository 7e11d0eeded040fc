#include "_py/chart_blocks.h"

namespace tarn::py {

const std::vector<ChartMethodBlock>& chart_method_blocks() {
    static const std::vector<ChartMethodBlock> blocks = {
        {"root", &chart_root_methods, nullptr},
        {"core", &chart_core_methods, &chart_core_slots},
        {"methods", &chart_method_table, nullptr},
        // Chart-method modules add their blocks here.
    };
    return blocks;
}

}  // namespace tarn::py
