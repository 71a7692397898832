#pragma once

namespace Tavo {

// Blank lines written before the key in an exported language file.
struct BlankLinesAttribute {
    int amount = 0;
    bool forSection = false;  // meant for the section header: no effect on the written file
};

}  // namespace Tavo
