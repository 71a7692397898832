/*
 * Does the parts of saving and loading that don't depend on the record type: writing text to a
 * file and logging why a load failed. The loggers work while a failure is already being handled.
 */
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Tavo {

void JsonFiles::WriteFile(const FilePath& file, const std::string& text) {
    file.GetFolder().CreateFolder();
    file.WriteText(text);
}

void JsonFiles::LogLoadFailure(const FilePath& file, const std::exception& error) noexcept {
    // Building the message can itself throw. An exception leaving a noexcept function ends the
    // program, so the log line is given up instead.
    try {
        int status = 0;
        // The demangled name is allocated with malloc, hence free as the deleter.
        std::unique_ptr<char, decltype(&std::free)> type(
            abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
        engine::Log::Write(engine::LogType::Exception, "Can't load " + file.ToString() + ": " + error.what(),
                           status == 0 && type ? type.get() : typeid(error).name());
    } catch (...) {
    }
}

void JsonFiles::LogIfNotAFile(const FilePath& file) noexcept {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file.ToPathString(), error);
    // Also returns when the status can't be determined, not just for a missing entry.
    if (!std::filesystem::exists(status)) return;
    try {
        LogLoadFailure(file, std::runtime_error(std::filesystem::is_directory(status)
                                                    ? "a folder stands where the file should be"
                                                    : "it is not a regular file"));
    } catch (...) {
    }
}

}  // namespace Tavo
