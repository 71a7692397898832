#pragma once
#include <filesystem>
#include <optional>

namespace Tavo {

// The pictures our build paints from code (tools/texgen): the interface icons and the planet textures. They
// live in the build tree's "generated" folder and join the built-in resources as further roots, so templates
// and the solar system name them like any other asset ("Icons/Buttons/save" is the texture "save",
// "Planet_Textures/Clouds" the planet texture "Clouds").
class GeneratedAssets {
public:
    // $KESTREL_GENERATED_DIR when set (tests); else the "generated" folder beside the running program or
    // above it, so a build tree still finds its pictures after it was moved; else the folder this build
    // wrote them to.
    static std::filesystem::path Folder();
    static std::filesystem::path IconsFolder();
    // Holds "Planet_Textures".
    static std::filesystem::path PlanetsFolder();
    // The nearest "generated" folder in `programFolder` or one of the folders above it.
    static std::optional<std::filesystem::path> FindFolder(const std::filesystem::path& programFolder);
    // Adds the icons and planet roots to engine::Resources; call it after any Resources::SetRoot. Adding
    // them again changes nothing.
    static void AddResourceRoot();
};

}  // namespace Tavo
