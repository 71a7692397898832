#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace engine::testing {

// A fresh temporary folder that stands in for the device's data folder (KESTREL_DATA_DIR) while it lives;
// the previous setting comes back and the folder is deleted afterwards. Shared by the tests of the layers
// that keep files.
class ScopedDataFolder {
public:
    ScopedDataFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("kestrel-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
        if (const char* old = std::getenv("KESTREL_DATA_DIR")) previous_ = old;
        setenv("KESTREL_DATA_DIR", path_.c_str(), 1);
    }
    ~ScopedDataFolder() {
        if (previous_)
            setenv("KESTREL_DATA_DIR", previous_->c_str(), 1);
        else
            unsetenv("KESTREL_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.generic_string(); }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

}  // namespace engine::testing
