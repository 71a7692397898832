#pragma once
#include <string>
#include <string_view>

namespace Tavo {

// What folder and file paths share: the stored path is always absolute with "/" separators, whatever the
// caller passed ("\" included), so paths compare and join the same way on every platform.
class BasePath {
public:
    // The stored path as it is (a trailing "/" stays).
    const std::string& ToPathString() const { return path_; }
    // The path without a trailing "/".
    std::string ToString() const { return Path(); }

    // Absolute, with every "\" turned into "/" first and "." and ".." segments resolved.
    static std::string Normalize(std::string_view path);

protected:
    explicit BasePath(std::string_view path) : path_(Normalize(path)) {}

    // Without one trailing "/" (the root "/" reads as "").
    std::string Path() const;
    void SetPath(std::string_view path) { path_ = Normalize(path); }
    // The parent folder of the path, trailing "/"s ignored.
    std::string GetParentPath() const;

private:
    std::string path_;
};

}  // namespace Tavo
