// Helpers shared by the request-reader tests: run `parse_all` while standard
// error is redirected, and hand back the records and what was written.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

#include "services/plot/chart_input/parse.h"

namespace tarn::test {

// Redirects file descriptor 2 into a temporary file for its lifetime.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        file_ = std::tmpfile();
        ::dup2(::fileno(file_), 2);
    }
    ~StderrCapture() { restore(); }

    std::string finish() {
        restore();
        std::string out;
        std::rewind(file_);
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) out.append(buf, n);
        std::fclose(file_);
        file_ = nullptr;
        return out;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

struct Parsed {
    chart_input::ChartRequest req;
    std::string diagnostic;  // everything written to standard error
};

inline Parsed parse_capturing(std::string_view text) {
    StderrCapture capture;
    Parsed p{chart_input::parse_all(text), {}};
    p.diagnostic = capture.finish();
    return p;
}

// The fault text of a diagnostic line, without prefix, position and suffix;
// empty when no line was written.
inline std::string fault_of(const std::string& diagnostic) {
    const std::string prefix = "tarnwick: failed to parse chart input JSON (";
    if (diagnostic.rfind(prefix, 0) != 0) return diagnostic;
    const std::size_t at = diagnostic.rfind(" at line ");
    return diagnostic.substr(prefix.size(), at - prefix.size());
}

}  // namespace tarn::test
