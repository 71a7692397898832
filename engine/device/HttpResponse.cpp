/*
 * Copies the body bytes into a string unvalidated, minus a leading EF BB BF; an empty body gives
 * an empty string.
 */
#include "engine/device/HttpResponse.h"

namespace engine {

std::string HttpResponse::Text() const {
    std::size_t skip = 0;
    if (body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF) skip = 3;
    return std::string(body.begin() + static_cast<std::ptrdiff_t>(skip), body.end());
}

}  // namespace engine
