// libFuzzer entry for the web app's readers of peer bytes: the first input
// byte picks the request head reader (with the Host, credential and Origin
// checks) or the frame reader (the rest fed in reads of a size the second
// byte picks), the rest is what a peer sent.
// `FUZZ_TARGET=tarn_fuzz_webapp make fuzz`.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "webapp/http.h"
#include "webapp/ws.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    namespace http = tarn::webapp::http;
    namespace ws = tarn::webapp::ws;
    if (data[0] % 2 == 0) {
        std::string_view head = bytes.substr(0, std::min(bytes.size(), http::REQUEST_BUFFER));
        // As the server judges it: up to the head's end when one came.
        if (const auto end = http::head_end(head)) head = head.substr(0, *end);
        if (auto request = http::parse_request(head)) {
            (void)http::head_unambiguous(*request);
            (void)http::one_origin(*request);
            (void)http::host_allowed(*request, data[1] % 2 == 0);
            (void)http::credentials_match(*request, {"user", "pass:word"});
            (void)http::origin_allowed(*request, data[1] % 2 == 0);
        }
        return 0;
    }
    // Small frame limit, so declared lengths around it are reached.
    const std::size_t step = std::max<std::size_t>(1, data[1]);
    std::string buffer;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        buffer.append(bytes.substr(at, step));
        for (;;) {
            ws::TakeResult r = ws::take_frame(buffer, 4096);
            if (r.status == ws::Take::TooLarge) return 0;
            if (r.status != ws::Take::Frame) break;
            (void)ws::first_invalid_utf8(r.frame.payload);
        }
    }
    return 0;
}
