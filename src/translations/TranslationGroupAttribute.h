#pragma once
#include <string>
#include <vector>

namespace Tavo {

// Opens a group of the text table: this key and every later one up to the next group belong to it, and
// the group is the key's section in a language file.
struct TranslationGroupAttribute {
    std::string group;
    // Names of ExportModifiers; each adds one variant to every key of the group on export.
    std::vector<std::string> modifiers;
    // Every key of the group is exported in the numbered form ("Key{0}").
    bool numberedKeys = false;
};

}  // namespace Tavo
