#include "src/world_base/SolarSystemLoader.h"

#include "src/world_base/LegacyLaunchPad.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetDataLoader.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/Base.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/render/ImageCodec.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/engine/render/ForgedImages.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

// A planet file in the JSON form, at the given radius, around `parent` ("" for a root).
std::string PlanetText(double radius, const std::string& parent = "", const std::string& formula = "") {
    std::string text = R"({"version": "1.5", "BASE_DATA": {"radius": )" + std::to_string(radius) +
                       R"(, "gravity": 5, "timewarpHeight": 1000})";
    if (!parent.empty())
        text += R"(, "ORBIT_DATA": {"parent": ")" + parent + R"(", "semiMajorAxis": 1e8, "direction": 1})";
    if (!formula.empty())
        text += R"(, "TERRAIN_DATA": {"terrainFormula": [")" + formula +
                R"j("], "textureFormula": ["OUTPUT = Add(0.5)"], "verticeSize": 2})j";
    return text + "}";
}

class SolarSystemLoaderTest : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder dataFolder;
    engine::HeadlessDriver driver;
    SolarSystemLoader* loader = nullptr;

    void SetUp() override {
        engine::Resources::Clear();
        loader = engine::SceneObject::Create("Loader", nullptr, &driver.scene())
                     ->AddComponent<SolarSystemLoader>();
        Base::planetLoader = loader;
    }
    void TearDown() override { loader->WaitForExampleExport(); }

    static fs::path CustomFolder() {
        return fs::path(FileLocations::GetCustomSolarSystemsFolder().ToString());
    }
    // The folder of a custom system with `files` (path in it → contents; a path ending in "/" is a folder).
    static fs::path MakeSystem(const std::string& name, const std::map<std::string, std::string>& files) {
        const fs::path folder = CustomFolder() / name;
        fs::create_directories(folder);
        for (const auto& [path, text] : files) {
            if (path.back() == '/') {
                fs::create_directories(folder / path);
                continue;
            }
            fs::create_directories((folder / path).parent_path());
            std::ofstream(folder / path, std::ios::binary) << text;
        }
        return folder;
    }

    bool Load(const std::string& name, StringLog& log, Difficulty difficulty = Difficulty::Normal()) {
        WorldSettings settings;
        settings.solarSystem.name = name;
        settings.difficulty = difficulty;
        int calls = 0;
        bool result = false;
        loader->LoadSolarSystem(settings, log, [&](bool success) {
            ++calls;
            result = success;
        });
        EXPECT_EQ(calls, 1) << "the callback runs once";
        return result;
    }
};

std::vector<std::string> Lines(const StringLog& log) {
    std::vector<std::string> out;
    std::string line;
    for (char c : log.Text()) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return out;
}

// Text files only: the loader reads those, and a folder may hold notes beside them.
size_t CountFiles(const fs::path& folder) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.is_regular_file() && entry.path().extension() == ".txt" ? 1 : 0;
    return count;
}

const std::map<std::string, std::string> kMinimal = {
    {"Import_Settings.txt", R"({"includeDefaultPlanets": false})"},
    {"Planet Data/Home.txt", PlanetText(1000.0)},
    {"Texture Data/", ""},
    {"Heightmap Data/", ""},
    {"Space_Center_Data.txt",
     R"({"address": "Home", "angle": 45, "position_LaunchPad": {"horizontalPosition": 10, "height": 5}})"},
};

TEST_F(SolarSystemLoaderTest, BuiltInSystemLoadsEveryFileWithoutAMessage) {
    StringLog log;
    ASSERT_TRUE(Load("", log));
    EXPECT_EQ(log.Text(), "");
    const fs::path assets = engine::Resources::root();
    EXPECT_EQ(loader->planets.size(), CountFiles(assets / "Planet_Data"));
    EXPECT_EQ(loader->heightmaps.size(), CountFiles(assets / "Planet_Heightmaps"));
    for (const auto& [name, planet] : loader->planets) {
        ASSERT_TRUE(planet) << name;
        EXPECT_EQ(planet->sceneObject()->name(), name);
        EXPECT_EQ(planet->sceneObject()->transform()->parent(), loader->sceneObject()->transform());
    }
}

// The generated textures are the built-in ones; every one of them loads under its file's name.
TEST_F(SolarSystemLoaderTest, BuiltInSystemLoadsEveryGeneratedTexture) {
    StringLog log;
    ASSERT_TRUE(Load("", log));
    EXPECT_EQ(log.Text(), "");
    const fs::path generated = SolarSystemLoader::GeneratedTexturesFolder();
    ASSERT_TRUE(fs::is_directory(generated)) << generated;
    size_t pngs = 0;
    for (const auto& entry : fs::directory_iterator(generated)) {
        if (entry.path().extension() != ".png") continue;
        ++pngs;
        const std::string name = entry.path().stem().string();
        ASSERT_TRUE(loader->textures.contains(name)) << name;
        EXPECT_GT(loader->textures.at(name)->width(), 1) << name;
    }
    EXPECT_GT(pngs, 0u);
}

// The texture names the planet files use, so a misspelt one shows up here as well as in the log.
TEST_F(SolarSystemLoaderTest, BuiltInPlanetsFindTheirTextures) {
    StringLog log;
    ASSERT_TRUE(Load("", log));
    struct Case {
        const char* planet;
        const char* surface;  // "" for a body without ground
        const char* air;      // "" for a body without a drawn atmosphere
    };
    const Case cases[] = {
        {"Sun", "", ""},
        {"Mercury", "Mercury_Surface", ""},
        {"Venus", "Venus_Surface", "Air_Haze"},
        {"Earth", "Earth_Surface", "Air_Blue"},
        {"Moon", "Moon_Surface", ""},
        {"Near_Earth_Asteroid", "Near_Earth_Asteroid_Surface", ""},
        {"Mars", "Mars_Surface", "Air_Dust"},
        {"Phobos", "Phobos_Surface", ""},
        {"Deimos", "Deimos_Surface", ""},
        {"Jupiter", "", "Air_Bands"},
        {"Io", "Io_Surface", ""},
        {"Europa", "Europa_Surface", ""},
        {"Ganymede", "Ganymede_Surface", ""},
        {"Callisto", "Callisto_Surface", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loader->planets.contains(c.planet)) << c.planet;
        const PlanetData& data = loader->planets.at(c.planet)->data;
        const bool textured = data.terrain && data.terrain->TERRAIN_TEXTURE_DATA;
        EXPECT_EQ(textured ? data.terrain->TERRAIN_TEXTURE_DATA->planetTexture : "", c.surface) << c.planet;
        const bool air = data.atmosphereVisuals && data.atmosphereVisuals->GRADIENT;
        EXPECT_EQ(air ? data.atmosphereVisuals->GRADIENT->texture : "", c.air) << c.planet;
    }
}

TEST_F(SolarSystemLoaderTest, BuiltInSatelliteTreeAndDepthsAreAsAuthored) {
    StringLog log;
    ASSERT_TRUE(Load("", log));
    struct Case {
        const char* name;
        const char* parent;  // "" for the root
        int depth;
        int index;
    };
    // Satellites are indexed nearest first.
    const Case cases[] = {
        {"Sun", "", 0, -1},
        {"Mercury", "Sun", 1, 0},
        {"Venus", "Sun", 1, 1},
        {"Earth", "Sun", 1, 2},
        {"Near_Earth_Asteroid", "Sun", 1, 3},
        {"Mars", "Sun", 1, 4},
        {"Jupiter", "Sun", 1, 5},
        {"Moon", "Earth", 2, 0},
        {"Phobos", "Mars", 2, 0},
        {"Deimos", "Mars", 2, 1},
        {"Io", "Jupiter", 2, 0},
        {"Europa", "Jupiter", 2, 1},
        {"Ganymede", "Jupiter", 2, 2},
        {"Callisto", "Jupiter", 2, 3},
    };
    ASSERT_EQ(loader->planets.size(), std::size(cases));
    for (const Case& c : cases) {
        const Planet& planet = *loader->planets.at(c.name);
        EXPECT_EQ(planet.orbitalDepth, c.depth) << c.name;
        EXPECT_EQ(planet.satelliteIndex, c.index) << c.name;
        EXPECT_EQ(planet.HasParent() ? planet.parentBody->codeName : "", c.parent) << c.name;
        if (planet.HasParent()) {
            EXPECT_LT(planet.SOI, planet.data.orbit->semiMajorAxis) << c.name;
        }
    }
}

TEST_F(SolarSystemLoaderTest, BuiltInLaunchPadStandsOnFlatGroundAtItsHeight) {
    StringLog log;
    ASSERT_TRUE(Load("", log));
    const SpaceCenterData& center = loader->spaceCenter;
    const Location pad = center.LaunchPadLocation();
    ASSERT_TRUE(pad.planet);
    EXPECT_EQ(pad.planet->codeName, "Earth");
    EXPECT_DOUBLE_EQ(pad.planet->Radius(), 315000.0);
    const double angle = std::atan2(pad.position.y, pad.position.x);
    EXPECT_NEAR(pad.position.magnitude(), 315000.0 + 26.2, 1e-6);
    // Ground under the pad and 200 m either side sits at the pad's height, level.
    for (double offset : {-200.0, 0.0, 200.0}) {
        const double a = angle + offset / 315000.0;
        EXPECT_NEAR(pad.planet->GetTerrainHeightAtAngle(a), 26.2, 1e-3) << offset;
    }
}

TEST_F(SolarSystemLoaderTest, DifficultyScalesTheBuiltInSystem) {
    StringLog log;
    ASSERT_TRUE(Load("", log, Difficulty::Realistic()));
    EXPECT_EQ(log.Text(), "");
    EXPECT_GT(loader->planets.at("Earth")->Radius(), 315000.0);
}

TEST_F(SolarSystemLoaderTest, EachProblemOfACustomSystemIsOneLine) {
    struct Case {
        const char* label;
        std::string system;
        std::map<std::string, std::string> files;  // none: the folder is not made
        bool made;
        bool success;
        std::vector<std::string> lines;
    };
    const std::string bad = "not a planet at all {";
    const std::vector<Case> cases = {
        {"missing folder", "Nowhere", {}, false, false, {"Solar system Nowhere does not exist"}},
        {"a name that climbs out", "../Worlds", {}, false, false, {"Solar system ../Worlds does not exist"}},
        {"a name with a separator", "a/b", {}, false, false, {"Solar system a/b does not exist"}},
        {"no import settings",
         "NoSettings",
         {{"Planet Data/", ""}},
         true,
         false,
         {"Solar system NoSettings does not have Import_Settings.txt file"}},
        {"unreadable import settings",
         "BadSettings",
         {{"Import_Settings.txt", "[1, 2"}},
         true,
         false,
         {"Failed to load import settings file"}},
        {"no sub-folders",
         "Bare",
         {{"Import_Settings.txt", "{}"}},
         true,
         true,
         {"Solar system does not have Planet Data folder",
          "Solar system Bare does not have Texture Data folder",
          "Solar system Bare does not have Heightmap Data folder",
          "Solar system Bare does not have Space_Center_Data.txt file"}},
        {"bad files",
         "BadFiles",
         {{"Import_Settings.txt", "{}"},
          {"Planet Data/Home.txt", PlanetText(1000.0)},
          {"Planet Data/Notes.md", "x"},
          {"Planet Data/README", "x"},
          {"Planet Data/Broken.txt", bad},
          {"Texture Data/Sky.bmp", "x"},
          {"Texture Data/Sky.png", "not a png"},
          {"Heightmap Data/Ridge.gif", "x"},
          {"Heightmap Data/Flat.txt", "no numbers"},
          {"Heightmap Data/Cliff.PNG", "not a png"},
          {"Space_Center_Data.txt", R"({"address": "Home"})"}},
         true,
         true,
         {"ERROR: json format or legacy conversion Broken", "ERROR: Loading planet failed: Broken",
          "ERROR: planet format invalid: md",
          "ERROR: planet format invalid: ", "ERROR: texture format invalid: bmp",
          "ERROR: loading texture failed: Sky", "ERROR: loading heightmap failed: Cliff",
          "ERROR: loading heightmap failed: Flat", "ERROR: heightmap format invalid: gif"}},
        {"a formula naming a missing map",
         "MissingMap",
         {{"Import_Settings.txt", R"({"includeDefaultHeightmaps": false})"},
          {"Planet Data/Home.txt", PlanetText(1000.0, "", "OUTPUT = AddHeightMap(Nothing, 100, 10)")},
          {"Texture Data/", ""},
          {"Heightmap Data/", ""},
          {"Space_Center_Data.txt", "{}"}},
         true,
         true,
         {"ERROR: Cant find heightmap: Nothing"}},
    };
    for (const Case& c : cases) {
        if (c.made) MakeSystem(c.system, c.files);
        StringLog log;
        EXPECT_EQ(Load(c.system, log), c.success) << c.label;
        EXPECT_EQ(Lines(log), c.lines) << c.label;
    }
}

TEST_F(SolarSystemLoaderTest, ACustomSystemGetsItsBodiesAndSpaceCentre) {
    auto files = kMinimal;
    files["Planet Data/Moonlet.txt"] = PlanetText(100.0, "Home");
    MakeSystem("Mine", files);
    StringLog log;
    ASSERT_TRUE(Load("Mine", log));
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(loader->planets.size(), 2u);
    EXPECT_EQ(loader->planets.at("Moonlet")->parentBody->codeName, "Home");
    EXPECT_EQ(loader->spaceCenter.address, "Home");
    EXPECT_EQ(loader->spaceCenter.angle, 45.0);
    EXPECT_FALSE(loader->solarSystemSettings.includeDefaultPlanets);
    EXPECT_EQ(loader->spaceCenter.LaunchPadLocation().planet->codeName, "Home");
}

TEST_F(SolarSystemLoaderTest, ABuiltInNameKeepsTheBuiltInBody) {
    auto files = kMinimal;
    files["Import_Settings.txt"] = R"({"includeDefaultPlanets": true})";
    files["Planet Data/Earth.txt"] = PlanetText(1000.0, "Home");
    MakeSystem("Twice", files);
    StringLog log;
    ASSERT_TRUE(Load("Twice", log));
    EXPECT_EQ(Lines(log), std::vector<std::string>{"ERROR: Already has a planet named: Earth"});
    EXPECT_DOUBLE_EQ(loader->planets.at("Earth")->Radius(), 315000.0);
    EXPECT_TRUE(loader->planets.contains("Home"));
}

TEST_F(SolarSystemLoaderTest, CustomHeightMapsAreKeyedWithTheirExtension) {
    auto files = kMinimal;
    files["Import_Settings.txt"] = R"({"includeDefaultHeightmaps": false})";
    files["Heightmap Data/Ridge.txt"] = "0 1 0";
    files["Planet Data/Home.txt"] = PlanetText(1000.0, "", "OUTPUT = AddHeightMap(Ridge.txt, 100, 10)");
    files["Planet Data/Other.txt"] = PlanetText(1000.0, "", "OUTPUT = AddHeightMap(Ridge, 100, 10)");
    MakeSystem("Maps", files);
    StringLog log;
    ASSERT_TRUE(Load("Maps", log));
    EXPECT_EQ(Lines(log), std::vector<std::string>{"ERROR: Cant find heightmap: Ridge"});
    EXPECT_TRUE(loader->heightmaps.contains("Ridge.txt"));
    EXPECT_FALSE(loader->heightmaps.contains("Ridge"));
    EXPECT_GT(loader->planets.at("Home")->maxTerrainHeight, 200.0);
}

TEST_F(SolarSystemLoaderTest, ForgedImagesAreRefusedByNameAndTheRestLoads) {
    const auto text = [](const engine::testing::Bytes& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    const std::map<std::string, std::string> forged = {
        {"Huffman.jpg", text(engine::testing::JpegHuffmanPast256())},
        {"NoData.png", text(engine::testing::PngWithoutImageData())},
        {"Huge.jpg", text(engine::testing::JpegClaiming(23000, 23000))},
        {"Tall.jpg", text(engine::testing::JpegClaiming(240, 65509))},
        {"Wide.png", text(engine::testing::PngClaiming(8193, 2))},
    };
    const engine::Color32 grey[4] = {{9, 9, 9, 255}, {9, 9, 9, 255}, {9, 9, 9, 255}, {9, 9, 9, 255}};
    auto files = kMinimal;
    files["Import_Settings.txt"] = R"({"includeDefaultTextures": false, "includeDefaultHeightmaps": false})";
    files["Texture Data/Good.png"] = text(engine::ImageCodec::EncodePng(2, 2, grey));
    files["Heightmap Data/Good.png"] = files["Texture Data/Good.png"];
    std::vector<std::string> expected;
    for (const auto& [name, bytes] : forged) {
        files["Texture Data/" + name] = bytes;
        files["Heightmap Data/" + name] = bytes;
        const std::string stem = fs::path(name).stem().string();
        expected.push_back("ERROR: loading texture failed: " + stem);
        expected.push_back("ERROR: loading heightmap failed: " + stem);
    }
    MakeSystem("Forged", files);
    StringLog log;
    testing::LogCounter engineLog;
    ASSERT_TRUE(Load("Forged", log));
    std::vector<std::string> lines = Lines(log);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    // One line in the game's log per refused file, naming it.
    EXPECT_EQ(engineLog.lines(), static_cast<int>(2 * forged.size()));
    EXPECT_NE(engineLog.last().find("/Forged/"), std::string::npos) << engineLog.last();
    EXPECT_TRUE(loader->textures.contains("Good"));
    EXPECT_TRUE(loader->heightmaps.contains("Good.png"));
    EXPECT_EQ(loader->textures.size(), 1u);
    EXPECT_EQ(loader->heightmaps.size(), 1u);
    EXPECT_TRUE(loader->planets.contains("Home"));
}

TEST_F(SolarSystemLoaderTest, AnOlderLaunchPadRecordPlacesTheSpaceCentre) {
    auto files = kMinimal;
    files.erase("Space_Center_Data.txt");
    files["Launch_Pad_Position.txt"] = R"({"address": "Home", "position": {"x": 0, "y": 1020}})";
    MakeSystem("Old", files);
    StringLog log;
    ASSERT_TRUE(Load("Old", log));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(loader->spaceCenter.address, "Home");
    EXPECT_EQ(loader->spaceCenter.angle, 90.0);
    EXPECT_NEAR(loader->spaceCenter.position_LaunchPad.height, 20.0, 1e-9);
    EXPECT_NEAR(loader->spaceCenter.position_LaunchPad.horizontalPosition,
                1000.0 * (1.5707963705062866 - std::numbers::pi / 2), 1e-9);
}

TEST(LegacyLaunchPad, DefaultConvertsToTheDefaultSpaceCentre) {
    const SpaceCenterData converted = LegacyLaunchPad{}.ToSpaceCenterData(315000.0);
    const SpaceCenterData defaults;
    EXPECT_EQ(converted.address, defaults.address);
    EXPECT_EQ(converted.angle, 90.0);
    EXPECT_NEAR(converted.position_LaunchPad.height, 26.2, 0.02);
    // The old point lay 365 m right of the top: the same place as the default pad.
    EXPECT_NEAR(converted.position_LaunchPad.horizontalPosition, 365.0, 0.05);
}

TEST_F(SolarSystemLoaderTest, AnActiveHolderFailsInsteadOfWaiting) {
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", nullptr, &driver.scene());
    loader->planetHolder = holder;
    StringLog log;
    EXPECT_FALSE(Load("", log));
    EXPECT_TRUE(loader->planets.empty());
}

TEST_F(SolarSystemLoaderTest, LoadingAgainReplacesTheBodies) {
    MakeSystem("Mine", kMinimal);
    StringLog log;
    ASSERT_TRUE(Load("", log));
    ASSERT_TRUE(Load("Mine", log));
    driver.Step();
    EXPECT_EQ(loader->planets.size(), 1u);
    EXPECT_EQ(loader->sceneObject()->transform()->childCount(), 1u);
}

TEST_F(SolarSystemLoaderTest, GetTextureAndGetHeightMapReportUnknownNames) {
    StringLog log;
    EXPECT_EQ(loader->GetTexture("Nope", log)->width(), 1);
    EXPECT_EQ(loader->GetHeightMap("Nope", log).points, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"ERROR: cant find texture: Nope",
                                                    "ERROR: Cant find heightmap: Nope"}));
}

TEST_F(SolarSystemLoaderTest, TheExampleIsWrittenAndLoadsAsACustomSystem) {
    loader->ExportExample();
    loader->WaitForExampleExport();
    const fs::path example = CustomFolder() / "Example";
    std::ifstream marker(example / "Version.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(marker), {}), "Planet_Data_v1");
    EXPECT_EQ(CountFiles(example / "Planet Data"), CountFiles(engine::Resources::root() / "Planet_Data"));
    EXPECT_EQ(CountFiles(example / "Heightmap Data"),
              CountFiles(engine::Resources::root() / "Planet_Heightmaps"));
    EXPECT_TRUE(fs::is_directory(example / "Texture Data"));
    EXPECT_FALSE(fs::exists(CustomFolder() / ".Example_Writing"));
    StringLog log;
    EXPECT_TRUE(Load("Example", log));
    EXPECT_EQ(loader->planets.size(), CountFiles(engine::Resources::root() / "Planet_Data"));
}

TEST_F(SolarSystemLoaderTest, ACurrentExampleIsLeftAlone) {
    const fs::path example = MakeSystem("Example", {{"Version.txt", "Planet_Data_v1"}, {"Mine.txt", "kept"}});
    loader->ExportExample();
    loader->WaitForExampleExport();
    EXPECT_TRUE(fs::exists(example / "Mine.txt"));
    EXPECT_FALSE(fs::exists(example / "Planet Data"));
}

TEST_F(SolarSystemLoaderTest, AnOutdatedExampleIsReplaced) {
    const fs::path example = MakeSystem("Example", {{"Version.txt", "Planet_Data_v0"}, {"Mine.txt", "old"}});
    loader->ExportExample();
    loader->WaitForExampleExport();
    EXPECT_FALSE(fs::exists(example / "Mine.txt"));
    EXPECT_TRUE(fs::exists(example / "Import_Settings.txt"));
}

}  // namespace
}  // namespace Tavo
