#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Tavo {

void JsonFiles::WriteFile(const FilePath& file, const std::string& text) {
    file.GetFolder().CreateFolder();
    file.WriteText(text);
}

void JsonFiles::LogLoadFailure(const FilePath& file, const std::exception& error) noexcept {
    try {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> type(
            abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
        engine::Log::Write(engine::LogType::Exception, "Can't load " + file.ToString() + ": " + error.what(),
                           status == 0 && type ? type.get() : typeid(error).name());
    } catch (...) {
    }
}

}  // namespace Tavo
