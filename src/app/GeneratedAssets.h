#pragma once
#include <filesystem>

namespace Tavo {

// The pictures our build paints from code (tools/texgen): the interface icons. They live in the build tree
// and join the built-in resources as a second root, so templates name them like any other asset
// ("Icons/Buttons/save" is the texture "save").
class GeneratedAssets {
public:
    // $KESTREL_GENERATED_ICONS_DIR, else the folder this build writes them to.
    static std::filesystem::path IconsFolder();
    // Adds IconsFolder() to engine::Resources; call it after any Resources::SetRoot. Adding it again
    // changes nothing.
    static void AddResourceRoot();
};

}  // namespace Tavo
