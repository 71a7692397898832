#pragma once

namespace engine {

// What Return does in an input field.
enum class InputLineType {
    SingleLine,        // submits
    MultiLineSubmit,   // submits; "\n" in a set text stays
    MultiLineNewline,  // starts a new line
};

}  // namespace engine
