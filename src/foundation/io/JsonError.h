#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tavo {

// JSON text that is malformed or doesn't fit the record it is read into. `where` is the member path
// ("parts[2].p.x"), so a log line points at the bad value.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(std::string reason, std::string where = {})
        : std::runtime_error(where.empty() ? reason : reason + " (at " + where + ")"),
          reason_(std::move(reason)),
          where_(std::move(where)) {}

    const std::string& reason() const { return reason_; }
    const std::string& where() const { return where_; }

    // The same error, seen from the object that holds `member`.
    JsonError InMember(std::string_view member) const {
        std::string path(member);
        if (!where_.empty()) path += where_.front() == '[' ? where_ : "." + where_;
        return JsonError(reason_, std::move(path));
    }
    // The same error, seen from the array that holds element `index`.
    JsonError InElement(std::size_t index) const {
        std::string path = "[" + std::to_string(index) + "]";
        if (!where_.empty()) path += where_.front() == '[' ? where_ : "." + where_;
        return JsonError(reason_, std::move(path));
    }

private:
    std::string reason_;
    std::string where_;
};

}  // namespace Tavo
