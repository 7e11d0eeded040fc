/*
 * The newline is appended first, so text and line end go out in one `fwrite`.
 */
#include "webapp/log.h"

#include <cstdio>
#include <string>

namespace tarn::webapp {

void log_line(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace tarn::webapp
