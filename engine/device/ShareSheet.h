#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The platform's share sheet: a link with a picture handed to another app. This build has none.
class ShareSheet {
public:
    static bool IsAvailable();
    // Throws std::runtime_error where there is no share sheet.
    static void Share(const std::string& url, const std::vector<std::uint8_t>& png,
                      const std::string& fileName);
};

}  // namespace engine
