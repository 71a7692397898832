#pragma once
#include <string>
#include <string_view>

namespace engine {

// Small named text values that outlive the run, kept in the data folder.
class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace engine
