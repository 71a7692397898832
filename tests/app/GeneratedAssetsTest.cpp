#include "src/app/GeneratedAssets.h"

#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

// The pictures are found from wherever the program runs, so a build tree moved after building keeps them.
TEST(GeneratedAssets, TheNearestGeneratedFolderAboveTheProgramIsFound) {
    const engine::testing::ScopedDataFolder temp;
    const fs::path moved = temp.path() / "moved" / "build";
    fs::create_directories(moved / "generated" / "Planets" / "Planet_Textures");
    fs::create_directories(moved / "tests" / "world");
    fs::create_directories(moved / "tests" / "app" / "generated");  // nearer than the build's own
    fs::create_directories(temp.path() / "elsewhere" / "bin");
    struct Case {
        fs::path program;
        std::optional<fs::path> found;
    };
    const Case cases[] = {
        {moved / "tests" / "world", moved / "generated"},
        {moved, moved / "generated"},
        {moved / "tests" / "app", moved / "tests" / "app" / "generated"},
        {temp.path() / "elsewhere" / "bin", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<fs::path> found = GeneratedAssets::FindFolder(c.program);
        // Nothing above the temporary folder may hold one; the last row is meaningful only then.
        if (!c.found && found && !found->string().starts_with(temp.path().string())) continue;
        EXPECT_EQ(found, c.found) << c.program;
    }
}

TEST(GeneratedAssets, TheOverrideNamesTheFolderAndItsRoots) {
    const char* old = std::getenv("KESTREL_GENERATED_DIR");
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("KESTREL_GENERATED_DIR", "/some/where", 1);
    EXPECT_EQ(GeneratedAssets::Folder(), fs::path("/some/where"));
    EXPECT_EQ(GeneratedAssets::IconsFolder(), fs::path("/some/where/Interface"));
    EXPECT_EQ(GeneratedAssets::PlanetsFolder(), fs::path("/some/where/Planets"));
    if (previous)
        setenv("KESTREL_GENERATED_DIR", previous->c_str(), 1);
    else
        unsetenv("KESTREL_GENERATED_DIR");
    // This test program runs from the build tree, which holds what texgen painted.
    EXPECT_TRUE(fs::is_directory(GeneratedAssets::PlanetsFolder() / "Planet_Textures"))
        << GeneratedAssets::PlanetsFolder();
}

}  // namespace
}  // namespace Tavo
