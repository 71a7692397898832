#pragma once

namespace engine {

// What an input field accepts (see InputField).
enum class InputContentType {
    Standard,
    IntegerNumber,  // digits, a leading minus
    DecimalNumber,  // digits, a leading minus, one '.'
    Alphanumeric,   // ASCII letters and digits
    Password,       // anything, shown as '*'
};

}  // namespace engine
