#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tavo {

// The statuses of the sharing service that error logs name.
enum class StatusCode : std::int64_t {
    Ok = 200,
    Created = 201,
    NoContent = 204,
    BadRequest = 400,
    Forbidden = 403,
    NotFound = 404,
};

// The name of a status that has one ("NotFound" for 404).
constexpr std::optional<std::string_view> StatusCodeName(std::int64_t status) {
    switch (static_cast<StatusCode>(status)) {
        case StatusCode::Ok:
            return "Ok";
        case StatusCode::Created:
            return "Created";
        case StatusCode::NoContent:
            return "NoContent";
        case StatusCode::BadRequest:
            return "BadRequest";
        case StatusCode::Forbidden:
            return "Forbidden";
        case StatusCode::NotFound:
            return "NotFound";
    }
    return std::nullopt;
}

}  // namespace Tavo
