// SHA-1 (FIPS 180-4), for the accept value of the WebSocket handshake only:
// the digest is a fixed part of that protocol, not a security measure.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarn::webapp {

using Sha1Digest = std::array<std::uint8_t, 20>;

Sha1Digest sha1(std::string_view bytes);

}  // namespace tarn::webapp
