/*
 * Runs `SolarSystemLoader` against the built-in assets and against custom systems written to a
 * temporary data folder, then checks the bodies, textures, heightmaps, space centre and log that
 * come out. `MakeSystem` writes the files, `Load` runs one load and returns what its callback
 * reported, and `Lines` splits the log so that messages can be compared one by one. Many custom
 * cases start from a copy of `kMinimal` and change one or two files. The last tests cover the
 * example system, which is written in the background and must be waited for before its folder is
 * read.
 */
#include "src/world_base/SolarSystemLoader.h"

#include "src/world_base/LegacyLaunchPad.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetDataLoader.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/Base.h"
#include "src/app/GeneratedAssets.h"
#include "src/translations/Tavo_Translation.h"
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
    // Builds the JSON piece by piece, so an empty `parent` or `formula` leaves out its whole
    // block. Both are pasted in without escaping, so a quote or backslash in them would break the
    // file.
    std::string text = R"({"version": "1.5", "BASE_DATA": {"radius": )" + std::to_string(radius) +
                       R"(, "gravity": 5, "timewarpHeight": 1000})";
    if (!parent.empty())
        text += R"(, "ORBIT_DATA": {"parent": ")" + parent + R"(", "semiMajorAxis": 1e8, "direction": 1})";
    if (!formula.empty())
        // Built-in texture names: the systems that use this keep the built-in textures.
        text += R"(, "TERRAIN_DATA": {"TERRAIN_TEXTURE_DATA": {"planetTexture": "Rock_Detail", )"
                R"("surfaceTexture_A": "Rock_Detail", "surfaceTexture_B": "Dust_Detail", )"
                R"("terrainTexture_C": "Strata_Detail"}, "terrainFormula": [")" +
                formula + R"j("], "textureFormula": ["OUTPUT = Add(0.5)"], "verticeSize": 2})j";
    return text + "}";
}

// Each test gets a fresh data folder, driver and loader. The folder is declared first, so it is
// destroyed last, after the driver and its scene.
class SolarSystemLoaderTest : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder dataFolder;
    engine::HeadlessDriver driver;
    SolarSystemLoader* loader = nullptr;

    void SetUp() override {
        engine::Resources::Clear();
        GeneratedAssets::AddResourceRoot();
        loader = engine::SceneObject::Create("Loader", nullptr, &driver.scene())
                     ->AddComponent<SolarSystemLoader>();
        // Code that reaches the loader through `Base` must see this test's loader, so each set-up
        // replaces the pointer before anything is loaded.
        Base::planetLoader = loader;
    }
    // An export may still be writing when a test ends. Waiting here keeps it from running on after
    // the fixture's data folder and scene are gone. It is called for tests without an export too.
    void TearDown() override { loader->WaitForExampleExport(); }

    // The loaded body of that name; fails the test when there is none.
    Planet& Body(const std::string& name) const {
        const engine::Ref<Planet>* found = loader->planets.Find(name);
        if (!found || !*found) {
            // The function returns a reference, so it has no way to hand back "none". It records
            // the failure and throws, which ends the test before a missing body can be
            // dereferenced. A name whose reference is empty counts as missing too.
            ADD_FAILURE() << "no body " << name;
            throw std::runtime_error("no body " + name);
        }
        return **found;
    }

    // The path is asked for on each call and not stored, because the data folder changes from test
    // to test.
    static fs::path CustomFolder() {
        return fs::path(FileLocations::GetCustomSolarSystemsFolder().ToString());
    }
    // The folder of a custom system with `files` (path in it → contents; a path ending in "/" is a folder).
    static fs::path MakeSystem(const std::string& name, const std::map<std::string, std::string>& files) {
        const fs::path folder = CustomFolder() / name;
        fs::create_directories(folder);
        for (const auto& [path, text] : files) {
            // This reads the last character, so a path in the map must not be empty.
            if (path.back() == '/') {
                fs::create_directories(folder / path);
                continue;
            }
            // Parent folders are made as needed, so "Planet Data/Home.txt" is enough to create
            // "Planet Data". Files already in the system's folder stay there, so a test that
            // reuses a name has to remove the old folder itself.
            fs::create_directories((folder / path).parent_path());
            // Binary mode keeps image bytes unchanged. The stream is a temporary, so it is flushed
            // and closed at the end of this statement, before a load can read the file.
            std::ofstream(folder / path, std::ios::binary) << text;
        }
        return folder;
    }

    // An empty name selects the built-in system.
    bool Load(const std::string& name, StringLog& log, Difficulty difficulty = Difficulty::Normal()) {
        WorldSettings settings;
        settings.solarSystem.name = name;
        settings.difficulty = difficulty;
        int calls = 0;
        bool result = false;
        // The callback captures locals by reference and the count is checked straight after the
        // call, so the loader has to report before `LoadSolarSystem` returns.
        loader->LoadSolarSystem(settings, log, [&](bool success) {
            ++calls;
            result = success;
        });
        EXPECT_EQ(calls, 1) << "the callback runs once";
        return result;
    }
};

// A line counts once its newline has been read, so text after the last newline is dropped and an
// empty log gives an empty list.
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

// A file that cannot be opened gives an empty vector and no error.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text files only: the loader reads those, and a folder may hold notes beside them.
size_t CountFiles(const fs::path& folder) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.is_regular_file() && entry.path().extension() == ".txt" ? 1 : 0;
    return count;
}

// The smallest system here that loads without a message. The two empty folders are listed because
// a missing one is reported in the log.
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
    // Comparing with the number of files on disk, not a fixed number, catches a file that was
    // skipped and still lets the asset folder grow.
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
    const fs::path generated = GeneratedAssets::PlanetsFolder() / "Planet_Textures";
    ASSERT_TRUE(fs::is_directory(generated)) << generated;
    size_t pngs = 0;
    for (const auto& entry : fs::directory_iterator(generated)) {
        if (entry.path().extension() != ".png") continue;
        ++pngs;
        const std::string name = entry.path().stem().string();
        ASSERT_TRUE(loader->textures.contains(name)) << name;
        // An unknown name gives a placeholder 1 pixel wide, so a greater width shows that the
        // picture itself was decoded.
        EXPECT_GT(loader->textures.at(name)->width(), 1) << name;
    }
    // An empty folder would pass the loop without checking anything, so at least one picture is
    // required.
    EXPECT_GT(pngs, 0u);
}

// The texture names the planet files use, so a misspelt one shows up here as well as in the log.
// A build tree moved after building: its pictures are found where they now are, not where they were made.
TEST_F(SolarSystemLoaderTest, BuiltInTexturesComeFromWhereverTheGeneratedFolderIs) {
    const engine::testing::ScopedDataFolder moved;
    fs::copy(GeneratedAssets::PlanetsFolder(), moved.path() / "Planets", fs::copy_options::recursive);
    // The moved copy's Earth is painted with a smaller picture, so the test sees which folder was read.
    const fs::path copied = moved.path() / "Planets" / "Planet_Textures";
    // The copy below would also succeed if this name did not exist, and the test would then be
    // painting over nothing. The check makes sure a picture the Earth uses is being replaced.
    ASSERT_TRUE(fs::exists(copied / "Earth_Surface.png"));
    fs::copy_file(copied / "Rock_Detail.png", copied / "Earth_Surface.png",
                  fs::copy_options::overwrite_existing);
    const int smallWidth = engine::Texture::Decode(ReadFile(copied / "Rock_Detail.png"))->width();
    // Points the resource roots at `folder`, or back at the default when it is null. The variable
    // is changed before the generated root is added again, so that the new value is in place when
    // the root is worked out.
    const auto useGenerated = [](const char* folder) {
        if (folder)
            setenv("KESTREL_GENERATED_DIR", folder, 1);
        else
            unsetenv("KESTREL_GENERATED_DIR");
        engine::Resources::SetRoot(engine::Resources::root());  // drops the roots added before
        GeneratedAssets::AddResourceRoot();
    };
    useGenerated(moved.path().c_str());
    StringLog log;
    const bool loaded = Load("", log);
    // The default is restored before the load result is asserted. ASSERT returns from the test,
    // and the environment variable would then stay set for each later test in the process.
    useGenerated(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log.Text(), "");
    const Planet& earth = Body("Earth");
    ASSERT_TRUE(earth.planetTexture);
    EXPECT_EQ(earth.planetTexture->width(), smallWidth);
    // Mars keeps its own larger picture in the copy, so a different width shows that only the
    // Earth's file was swapped.
    EXPECT_NE(Body("Mars").planetTexture->width(), smallWidth) << "the rest comes from the same copy";
}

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
        ASSERT_TRUE(loader->planets.Contains(c.planet)) << c.planet;
        const PlanetData& data = Body(c.planet).data;
        // Both the module and its texture block are optional, so each is tested before the name is
        // read. The Sun and Jupiter have no ground texture and take the empty branch.
        const bool textured = data.terrain && data.terrain->TERRAIN_TEXTURE_DATA;
        // This compares names only. Whether a named texture exists is covered by the tests that
        // demand an empty log, since an unknown name adds a line there.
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
    // With the sizes equal and each listed name found, the table covers the whole system, so a new
    // body has to be added here too.
    ASSERT_EQ(loader->planets.size(), std::size(cases));
    for (const Case& c : cases) {
        const Planet& planet = Body(c.name);
        EXPECT_EQ(planet.orbitalDepth, c.depth) << c.name;
        EXPECT_EQ(planet.satelliteIndex, c.index) << c.name;
        EXPECT_EQ(planet.HasParent() ? planet.parentBody->codeName : "", c.parent) << c.name;
    }
}

// Every level moves the pad (its angle depends on the scaled radius): the flat zone must follow it.
TEST_F(SolarSystemLoaderTest, BuiltInLaunchPadStandsOnFlatGroundAtEveryLevel) {
    for (const Difficulty& level : {Difficulty::Normal(), Difficulty::Hard(), Difficulty::Realistic()}) {
        const std::string label = std::to_string(static_cast<int>(level.difficulty));
        StringLog log;
        ASSERT_TRUE(Load("", log, level)) << label;
        EXPECT_EQ(log.Text(), "") << label;
        const SpaceCenterData& center = loader->spaceCenter;
        const Location pad = center.LaunchPadLocation();
        ASSERT_TRUE(pad.planet) << label;
        EXPECT_EQ(pad.planet->codeName, "Earth");
        const double radius = pad.planet->Radius();
        // The pad's position is measured from the planet's centre, so its height is the length of
        // that vector less the radius.
        const double padHeight = pad.position.magnitude() - radius;
        EXPECT_NEAR(padHeight, center.position_LaunchPad.height, 1e-6) << label;
        const double angle = std::atan2(pad.position.y, pad.position.x);
        // Ground under the pad and 200 m either side is level at the pad's height.
        for (double offset : {-200.0, 0.0, 200.0}) {
            // A distance along the ground becomes an angle when divided by the radius: 200 m on a
            // radius of 315000 is about 0.00063 radians. Realistic levels have other radii, so it
            // is worked out for each level.
            const double a = angle + offset / radius;
            EXPECT_NEAR(pad.planet->GetTerrainHeightAtAngle(a), padHeight, 1.0) << label << " " << offset;
        }
        const auto& zones = pad.planet->data.terrain->flatZones;
        const bool inside = std::any_of(zones.begin(), zones.end(), [&](const FlatZone& zone) {
            // The angle between pad and zone centre times the radius is the distance along the
            // ground, and 200 m more must still fit in half the width. A pad 365 m from the centre
            // needs a zone at least 1130 m wide. Angles are not wrapped, so a zone's angle must
            // use the same range as `atan2`, -pi to pi.
            return std::abs(angle - zone.angle) * radius + 200.0 <= zone.width * 0.5;
        });
        EXPECT_TRUE(inside) << label;
    }
}

// Each body can be orbited and left: its sphere of influence clears its surface, and a moon's orbit
// keeps clear of its parent and inside the parent's sphere.
TEST_F(SolarSystemLoaderTest, BuiltInBodiesHaveRoomToOrbitAtEveryLevel) {
    for (const Difficulty& level : {Difficulty::Normal(), Difficulty::Hard(), Difficulty::Realistic()}) {
        const std::string label = std::to_string(static_cast<int>(level.difficulty));
        StringLog log;
        ASSERT_TRUE(Load("", log, level)) << label;
        ASSERT_EQ(loader->planets.size(), 14u);
        for (const auto& [name, planet] : loader->planets) {
            const std::string where = name + " at level " + label;
            EXPECT_GT(planet->SOI, planet->Radius() + planet->maxTerrainHeight) << where;
            EXPECT_GT(planet->SOI, planet->OrbitRadius()) << where;
            // A root has no parent body and no orbit data, so it must leave the loop before both
            // are dereferenced below.
            if (!planet->HasParent()) continue;
            const Planet& parent = *planet->parentBody;
            const OrbitModule& orbit = *planet->data.orbit;
            // Nearest and farthest distance from the parent. An axis of 1e8 with an eccentricity
            // of 0.1 gives 9e7 and 1.1e8.
            const double periapsis = orbit.semiMajorAxis * (1.0 - orbit.eccentricity);
            const double apoapsis = orbit.semiMajorAxis * (1.0 + orbit.eccentricity);
            EXPECT_GT(periapsis - planet->Radius(), parent.OrbitRadius()) << where;
            EXPECT_GT(periapsis - planet->SOI, parent.OrbitRadius()) << where;
            // The whole sphere must stay inside the parent's even at the farthest point. For
            // bodies around the Sun this holds at once, because a root's sphere is infinite.
            EXPECT_LT(apoapsis + planet->SOI, parent.SOI) << where;
        }
    }
}

// A landmark is shown in the player's language only when its name, words joined by "_", is a text key.
TEST_F(SolarSystemLoaderTest, BuiltInLandmarksAreTextTableKeys) {
    StringLog log;
    ASSERT_TRUE(Load("", log));
    size_t landmarks = 0;
    for (const auto& [name, planet] : loader->planets)
        for (const LandmarkData& landmark : planet->data.landmarks) {
            ++landmarks;
            std::string key = landmark.name;
            // The data holds the name with spaces and the text table holds the key with
            // underscores, so "Two Words" is looked up as "Two_Words".
            std::replace(key.begin(), key.end(), ' ', '_');
            EXPECT_NE(Tavo_Translation::FindProperty(key), nullptr) << name << ": " << landmark.name;
        }
    EXPECT_GE(Body("Moon").data.landmarks.size(), 3u) << "the Moon tour needs three";
    EXPECT_GT(landmarks, 0u);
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
    // Cases that stop early expect one line alone: "NoSettings" lacks its texture folder too, but
    // that is not reported. Problems with single files are logged and the load still succeeds.
    // "Cliff.PNG" fails as a picture and not as an unknown format, so the extension is matched
    // without regard to case.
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
        // The height survey at set-up is the terrain program's first run.
        {"a mask no earlier line made",
         "EarlyMask",
         {{"Import_Settings.txt", "{}"},
          {"Planet Data/Home.txt",
           PlanetText(1000.0, "", "OUTPUT = AddHeightMap(Rolling_Hills, 100, 10, null, later)")},
          {"Texture Data/", ""},
          {"Heightmap Data/", ""},
          {"Space_Center_Data.txt", "{}"}},
         true,
         false,
         {"ERROR: creating planet from loaded data: Home"}},
    };
    for (const Case& c : cases) {
        // The first three names must not be created, since the point is that the loader refuses
        // them. The other cases each use their own folder name, so files from one cannot leak into
        // the next.
        if (c.made) MakeSystem(c.system, c.files);
        StringLog log;
        EXPECT_EQ(Load(c.system, log), c.success) << c.label;
        // The whole list is compared, so order matters as well: planets, then textures, heightmaps
        // and the space centre, with the files of each folder in name order. "Broken.txt" is
        // therefore reported before "Notes.md".
        EXPECT_EQ(Lines(log), c.lines) << c.label;
    }
}

// Walks in the loader's order (the environment, the planet tables) see the system's own list.
TEST_F(SolarSystemLoaderTest, BuiltInBodiesAreCreatedInTheListedOrder) {
    StringLog log;
    ASSERT_TRUE(Load("", log));
    const std::vector<std::string> expected = {
        "Sun",      "Mercury", "Venus",  "Earth",   "Moon", "Near_Earth_Asteroid",
        "Mars",     "Phobos",  "Deimos", "Jupiter", "Io",   "Europa",
        "Ganymede", "Callisto"};
    std::vector<std::string> created;
    for (const auto& [name, planet] : loader->planets) created.push_back(name);
    EXPECT_EQ(created, expected);
    std::vector<std::string> children;
    // The map and the scene tree are filled separately, so the order of the child objects is
    // checked on its own.
    for (size_t i = 0; i < loader->sceneObject()->transform()->childCount(); ++i)
        children.push_back(loader->sceneObject()->transform()->GetChild(i)->sceneObject()->name());
    EXPECT_EQ(children, expected) << "the bodies' objects are made in the same order";
}

// Built-in bodies come first when the system asks for them; its own follow.
TEST_F(SolarSystemLoaderTest, IncludedBuiltInBodiesAreCreatedBeforeTheSystemsOwn) {
    // `auto` makes a copy here, so the changes do not reach the shared constant.
    auto files = kMinimal;
    files["Import_Settings.txt"] = R"({"includeDefaultPlanets": true})";
    MakeSystem("Added", files);
    StringLog log;
    ASSERT_TRUE(Load("Added", log));
    std::vector<std::string> created;
    for (const auto& [name, planet] : loader->planets) created.push_back(name);
    // Fourteen built-in bodies plus "Home".
    ASSERT_EQ(created.size(), 15u);
    EXPECT_EQ(created.front(), "Sun");
    EXPECT_EQ(created.back(), "Home");
}

// Parents that loop would send depth and position look-ups up the chain for ever.
TEST_F(SolarSystemLoaderTest, ParentsInALoopRefuseTheSystemForTheBuiltInOne) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> planets;  // file name → planet text
        std::vector<std::string> named;              // in the line, in either order of the loop
        std::string notNamed;
    };
    const std::vector<Case> cases = {
        {"its own parent",
         {{"Home.txt", PlanetText(1000.0)}, {"Self.txt", PlanetText(100.0, "Self")}},
         {"ERROR: planets orbit each other in a loop: Self -> Self"},
         "Home"},
        {"each other's parent",
         {{"Home.txt", PlanetText(1000.0)},
          {"Alpha.txt", PlanetText(100.0, "Beta")},
          {"Beta.txt", PlanetText(100.0, "Alpha")},
          {"Gamma.txt", PlanetText(10.0, "Alpha")}},
         {"ERROR: planets orbit each other in a loop: ", "Alpha -> ", "Beta -> "},
         "Gamma"},
    };
    for (const Case& c : cases) {
        auto files = kMinimal;
        files.erase("Planet Data/Home.txt");
        for (const auto& [file, text] : c.planets) files["Planet Data/" + file] = text;
        // `MakeSystem` only adds files. Without this, "Self.txt" from the first case would still
        // be there in the second and bring its own loop along.
        fs::remove_all(CustomFolder() / "Loop");
        MakeSystem("Loop", files);
        StringLog log;
        // A refused system reports false, yet the built-in one is loaded in its place, so a caller
        // must not take false to mean that there are no planets. The checks below confirm that
        // bodies and space centre were both replaced.
        EXPECT_FALSE(Load("Loop", log)) << c.label;
        const std::vector<std::string> lines = Lines(log);
        ASSERT_EQ(lines.size(), 1u) << c.label << ": " << log.Text();
        // The walk may start at either body, giving "Alpha -> Beta -> Alpha" or "Beta -> Alpha ->
        // Beta". Both contain each of the parts searched for, so the test does not depend on the
        // starting point.
        for (const std::string& part : c.named)
            EXPECT_NE(lines[0].find(part), std::string::npos) << c.label << ": " << lines[0];
        // Gamma orbits a body in the loop but is not part of it, and Home is a root, so naming
        // either would send an author to the wrong file.
        EXPECT_EQ(lines[0].find(c.notNamed), std::string::npos) << c.label << ": " << lines[0];
        EXPECT_EQ(loader->planets.size(), 14u) << c.label;
        EXPECT_TRUE(loader->planets.Contains("Earth")) << c.label;
        EXPECT_FALSE(loader->planets.Contains("Home")) << c.label;
        EXPECT_EQ(loader->spaceCenter.address, "Earth") << c.label;
        EXPECT_TRUE(loader->spaceCenter.LaunchPadLocation().planet) << c.label;
        EXPECT_EQ(Body("Moon").orbitalDepth, 2) << c.label;
    }
}

TEST_F(SolarSystemLoaderTest, ACustomSystemGetsItsBodiesAndSpaceCentre) {
    auto files = kMinimal;
    // Moonlet names Home as its parent, so the link between two custom files is tested along with
    // the space centre.
    files["Planet Data/Moonlet.txt"] = PlanetText(100.0, "Home");
    MakeSystem("Mine", files);
    StringLog log;
    ASSERT_TRUE(Load("Mine", log));
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(loader->planets.size(), 2u);
    EXPECT_EQ(Body("Moonlet").parentBody->codeName, "Home");
    EXPECT_EQ(loader->spaceCenter.address, "Home");
    EXPECT_EQ(loader->spaceCenter.angle, 45.0);
    EXPECT_FALSE(loader->solarSystemSettings.includeDefaultPlanets);
    EXPECT_EQ(loader->spaceCenter.LaunchPadLocation().planet->codeName, "Home");
}

TEST_F(SolarSystemLoaderTest, ABuiltInNameKeepsTheBuiltInBody) {
    auto files = kMinimal;
    files["Import_Settings.txt"] = R"({"includeDefaultPlanets": true})";
    // This Earth has another radius and another parent, so if it replaced the built-in one the
    // radius below would be 1000 and not 315000.
    files["Planet Data/Earth.txt"] = PlanetText(1000.0, "Home");
    MakeSystem("Twice", files);
    StringLog log;
    ASSERT_TRUE(Load("Twice", log));
    EXPECT_EQ(Lines(log), std::vector<std::string>{"ERROR: Already has a planet named: Earth"});
    EXPECT_DOUBLE_EQ(Body("Earth").Radius(), 315000.0);
    EXPECT_TRUE(loader->planets.Contains("Home"));
}

TEST_F(SolarSystemLoaderTest, CustomHeightMapsAreKeyedWithTheirExtension) {
    auto files = kMinimal;
    files["Import_Settings.txt"] = R"({"includeDefaultHeightmaps": false})";
    files["Heightmap Data/Ridge.txt"] = "0 1 0";
    files["Planet Data/Home.txt"] = PlanetText(1000.0, "", "OUTPUT = AddHeightMap(Ridge.txt, 100, 10)");
    // The same map without its extension. It must be reported as missing, while the body that uses
    // it still loads.
    files["Planet Data/Other.txt"] = PlanetText(1000.0, "", "OUTPUT = AddHeightMap(Ridge, 100, 10)");
    MakeSystem("Maps", files);
    StringLog log;
    ASSERT_TRUE(Load("Maps", log));
    EXPECT_EQ(Lines(log), std::vector<std::string>{"ERROR: Cant find heightmap: Ridge"});
    EXPECT_TRUE(loader->heightmaps.contains("Ridge.txt"));
    EXPECT_FALSE(loader->heightmaps.contains("Ridge"));
    // Flat terrain gives exactly 200, the margin alone, so a greater value shows that the map was
    // found and raised the ground.
    EXPECT_GT(Body("Home").maxTerrainHeight, 200.0);
}

TEST_F(SolarSystemLoaderTest, ForgedImagesAreRefusedByNameAndTheRestLoads) {
    const auto text = [](const engine::testing::Bytes& bytes) {
        // Built from a range, so zero bytes inside an image are kept. A plain C string would be
        // cut at the first one.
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
    // The built-in sets are left out so that the sizes checked at the end count this system's own
    // files and nothing else.
    files["Import_Settings.txt"] = R"({"includeDefaultTextures": false, "includeDefaultHeightmaps": false})";
    files["Texture Data/Good.png"] = text(engine::ImageCodec::EncodePng(2, 2, grey));
    // The same good picture goes into both folders. It is then found as "Good" among the textures
    // and as "Good.png" among the heightmaps, since the two are keyed differently.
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
    // Counting must begin before the load, or the lines it writes would be missed.
    testing::LogCounter engineLog;
    ASSERT_TRUE(Load("Forged", log));
    std::vector<std::string> lines = Lines(log);
    // Both lists are sorted because the expected lines are built in pairs for each file, while the
    // loader goes through one folder after the other.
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
    EXPECT_TRUE(loader->planets.Contains("Home"));
}

TEST_F(SolarSystemLoaderTest, AnOlderLaunchPadRecordPlacesTheSpaceCentre) {
    auto files = kMinimal;
    // The newer record is removed so that the older one has to be used. The empty log below shows
    // that its absence is then not reported.
    files.erase("Space_Center_Data.txt");
    files["Launch_Pad_Position.txt"] = R"({"address": "Home", "position": {"x": 0, "y": 1020}})";
    MakeSystem("Old", files);
    StringLog log;
    ASSERT_TRUE(Load("Old", log));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(loader->spaceCenter.address, "Home");
    EXPECT_EQ(loader->spaceCenter.angle, 90.0);
    EXPECT_NEAR(loader->spaceCenter.position_LaunchPad.height, 20.0, 1e-9);
    // The horizontal position is the gap between a reference angle and the point's angle, times
    // the radius. The reference is pi / 2 rounded to a float, about 4.37e-8 too large, so a point
    // exactly at the top of a radius of 1000 still comes out about 4.4e-5 to the side.
    EXPECT_NEAR(loader->spaceCenter.position_LaunchPad.horizontalPosition,
                1000.0 * (1.5707963705062866 - std::numbers::pi / 2), 1e-9);
}

TEST(LegacyLaunchPad, DefaultConvertsToTheDefaultSpaceCentre) {
    // The radius is passed in because the old record stores only a point: height and sideways
    // distance have no meaning without it. 315000 is the Earth's radius at the normal level.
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
    // With an object already set as holder the load must report false within the call. `Load`
    // expects its callback to have run by then, so a load that waited would fail there. No
    // built-in system is loaded in its place here.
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
    // The first system's objects are counted as gone only after a step of the driver, so the child
    // count must not be read straight after the load.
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
    // The export runs in the background, so reading the folder before this returns could find it
    // absent or incomplete.
    loader->WaitForExampleExport();
    const fs::path example = CustomFolder() / "Example";
    std::ifstream marker(example / "Version.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(marker), {}), "Planet_Data_v1");
    EXPECT_EQ(CountFiles(example / "Planet Data"), CountFiles(engine::Resources::root() / "Planet_Data"));
    EXPECT_EQ(CountFiles(example / "Heightmap Data"),
              CountFiles(engine::Resources::root() / "Planet_Heightmaps"));
    EXPECT_TRUE(fs::is_directory(example / "Texture Data"));
    // The hidden working folder must be gone once the example is in place, or it would be left
    // behind in the custom systems folder.
    EXPECT_FALSE(fs::exists(CustomFolder() / ".Example_Writing"));
    StringLog log;
    // The written example must also be readable by the loader itself, which ties the export format
    // to the import format.
    EXPECT_TRUE(Load("Example", log));
    EXPECT_EQ(loader->planets.size(), CountFiles(engine::Resources::root() / "Planet_Data"));
}

// The example is written under a hidden name and moved into place: a menu listing systems meanwhile
// must not offer the half-written folder.
TEST_F(SolarSystemLoaderTest, HiddenFoldersAreNotCustomSystems) {
    MakeSystem("Mine", kMinimal);
    MakeSystem(".Example_Writing", {{"Version.txt", "Planet_Data_v1"}});
    MakeSystem(".hidden", {});
    MakeSystem("Example", {{"Version.txt", "Planet_Data_v1"}});
    std::ofstream(CustomFolder() / "notes.txt") << "a file, not a system";
    // The order of the names is not part of the check, so they are sorted first. Both folders
    // starting with a dot and the loose text file must be left out.
    std::vector<std::string> names = SolarSystemLoader::CustomSystemNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Example", "Mine"}));
}

TEST_F(SolarSystemLoaderTest, ACurrentExampleIsLeftAlone) {
    // The version text matches the one the export writes, so the example counts as current.
    // "Mine.txt" stands for a player's own change that must survive.
    const fs::path example = MakeSystem("Example", {{"Version.txt", "Planet_Data_v1"}, {"Mine.txt", "kept"}});
    loader->ExportExample();
    loader->WaitForExampleExport();
    EXPECT_TRUE(fs::exists(example / "Mine.txt"));
    // The folder was made without planet data, so its absence shows that nothing was written and
    // not merely that nothing was deleted.
    EXPECT_FALSE(fs::exists(example / "Planet Data"));
}

TEST_F(SolarSystemLoaderTest, AnOutdatedExampleIsReplaced) {
    // Only the version differs from the test above. A mismatch replaces the folder as a whole, so
    // extra files in it are lost and not merged into the new one.
    const fs::path example = MakeSystem("Example", {{"Version.txt", "Planet_Data_v0"}, {"Mine.txt", "old"}});
    loader->ExportExample();
    loader->WaitForExampleExport();
    EXPECT_FALSE(fs::exists(example / "Mine.txt"));
    EXPECT_TRUE(fs::exists(example / "Import_Settings.txt"));
}

}  // namespace
}  // namespace Tavo
