/*
 * Rewrites paths to one absolute form by text and lexical rules, without following symbolic links
 * or needing the path to exist.
 */
#include "src/foundation/io/BasePath.h"

#include <algorithm>
#include <filesystem>

namespace Tavo {

std::string BasePath::Normalize(std::string_view path) {
    std::string text(path);
    // Before resolving, so "a\..\b" resolves like "a/../b".
    std::replace(text.begin(), text.end(), '\\', '/');
    return std::filesystem::absolute(std::filesystem::path(text)).lexically_normal().generic_string();
}

std::string BasePath::Path() const {
    if (!path_.empty() && path_.back() == '/') return path_.substr(0, path_.size() - 1);
    return path_;
}

std::string BasePath::GetParentPath() const {
    // For "/a/b/" parent_path alone would give "/a/b"; trimmed first, it gives "/a".
    std::string trimmed = path_;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return std::filesystem::path(trimmed).parent_path().generic_string();
}

}  // namespace Tavo
