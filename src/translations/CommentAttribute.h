#pragma once
#include <string>

namespace Tavo {

// A comment written with the key in an exported language file: above its section header (`forSection`),
// after its value on the same line (`after`), or, with both false, on the lines above the entry.
struct CommentAttribute {
    std::string text;
    bool forSection = false;
    bool after = false;
};

}  // namespace Tavo
