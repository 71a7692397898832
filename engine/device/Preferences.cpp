#include "engine/device/Preferences.h"

#include "engine/core/Log.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceFile.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

constexpr const char* kFileName = "Preferences.json";

std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path FilePath() {
    return std::filesystem::path(DataFolder::Path()) / kFileName;
}

// The stored values; a missing file is empty, and so is a damaged one (logged), so a bad file never
// stops the game: the next write replaces it.
nlohmann::ordered_json ReadValues() {
    const std::filesystem::path path = FilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return nlohmann::ordered_json::object();
    try {
        nlohmann::ordered_json values = nlohmann::ordered_json::parse(DeviceFile::ReadAll(path));
        if (!values.is_object()) throw std::runtime_error("not a JSON object");
        return values;
    } catch (const std::exception& e) {
        Log::Warning(std::string("The preferences file could not be read and counts as empty: ") + e.what());
        return nlohmann::ordered_json::object();
    }
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(FileMutex());
    const nlohmann::ordered_json values = ReadValues();
    const auto found = values.find(std::string(key));
    if (found == values.end() || !found->is_string()) return std::string(defaultValue);
    return found->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(FileMutex());
    nlohmann::ordered_json values = ReadValues();
    values[std::string(key)] = std::string(value);
    const std::filesystem::path path = FilePath();
    std::filesystem::create_directories(path.parent_path());
    // Invalid UTF-8 is replaced rather than refused, so a write never fails on the text itself.
    DeviceFile::WriteWhole(path,
                           values.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace engine
