/*
 * Checks how texture packs on disk become entries of the game's texture tables: writing the
 * example pack, reading records and pack info, converting packs of the older layout, and reporting
 * what cannot be used. The usual test puts a pack folder together, steps a loader routine frame by
 * frame until it ends, and then looks at the colour, shape and shadow tables, the registered
 * entries, the report and the files left behind. The loader keeps its state in statics, so the
 * fixture clears it around each test, and a test that imitates another run clears it again. The
 * texture tables are not part of that reset, so looped tests erase what they loaded. Tests that go
 * through LoadTexturePacks and expect packs to be read must first set the remote value
 * "Custom_Skins" to "true".
 */
#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/GeneratedAssets.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/input/InputEndData.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/JsonFileHelpers.h"
#include "src/mods/ModsFields.h"
#include "src/mods/ModsMenu.h"
#include "src/mods/ModsSettings.h"
#include "src/mods/PackData.h"
#include "src/mods/TexturePackRecords.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "tests/app/services/RemoteValues.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/mods/TestPacks.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;
using testing::TestPacks;

// Runs the loader's routines.
class RoutineHost : public engine::Behaviour {};

// Wraps a routine so that its end can be seen from outside: the flag is set only after the awaited
// routine has run to its end. The flag is held by reference, so it has to outlive the wrapper.
engine::Routine Finish(engine::Routine routine, bool& done) {
    co_await std::move(routine);
    done = true;
}

// Makes the missing parent folders first and replaces a file that is already there. Binary mode
// keeps the bytes exactly as given.
void WriteFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty string, so comparing the result with non-empty text also proves
// that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A closing line break adds no extra line: "a\nb\n" gives two lines, and an empty report gives
// none.
std::vector<std::string> ReportLines() {
    std::vector<std::string> lines;
    std::istringstream in(CustomAssetLoader::report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A colour record of one image.
std::string ColorRecord(std::string_view name, std::string_view image) {
    // The names go in without escaping, so they must not hold quotes or backslashes.
    // ColorRecord("Gone", "Nowhere.png") gives a record named "Gone" whose single image is
    // "Nowhere.png" and whose single tag is "Tank".
    return R"({"name": ")" + std::string(name) + R"(", "colorTex": {"textures": [{"texture": ")" +
           std::string(image) + R"(", "ideal": 1}]}, "tags": ["Tank"]})";
}

// `levels` containers inside one another, the record's own object counting as the first.
std::string NestedRecord(std::string_view name, int levels) {
    // The object is level one, so levels - 1 brackets follow: 10 gives nine arrays inside the
    // object, 11 gives ten. `levels` must be at least 1, since the count of brackets cannot be
    // negative.
    return R"({"name": ")" + std::string(name) + R"(", "extra": )" + std::string(levels - 1, '[') +
           std::string(levels - 1, ']') + "}";
}

// Looks only at the first image and its pixel at (0, 0), which is enough to recognise a test
// picture by its paint. A texture without images throws.
engine::Color32 PixelOf(const PartTexture& texture) {
    return texture.textures.at(0).texture->texture()->GetPixel(0, 0);
}

// The built-in textures in the parts loader, the shared menus for the loader's question, a data folder of
// its own whose "Custom Assets/Texture Packs" the tests fill, and the loader's run-wide state fresh.
class TexturePacksTest : public testing::MenuTestScene {
protected:
    void SetUp() override {
        engine::UIFields::Register();
        PartFields::Register();
        ModsFields::Register();
        GeneratedAssets::AddResourceRoot();
        BuildScreens(driver);
        BuildMenus();
        driver.Step();
        // The default log output is off only while the parts loader is created, so its messages
        // stay out of the test's output, and it is back on for everything the tests do.
        engine::Log::SetDefaultSinkEnabled(false);
        Base::partsLoader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        engine::Log::SetDefaultSinkEnabled(true);
        host = engine::SceneObject::Create("Host")->AddComponent<RoutineHost>();
        ResetRun();
        // Filled after the reset, and ResetRun leaves this table alone, so the built-in shadows
        // are still there when a test resets in the middle.
        CustomAssetLoader::shadowTextures = GameIcons::GetNamedFiles_Dictionary<ShadowTexture>("");
        packs = data.path() / "Custom Assets" / "Texture Packs";
        fs::create_directories(packs);
    }

    // The parts loader is a component of the test scene, so the global pointer to it is cleared
    // before the scene is torn down.
    void TearDown() override {
        Base::partsLoader = nullptr;
        ResetRun();
        MenuTestScene::TearDown();
    }

    // What a new run of the game starts with.
    static void ResetRun() {
        // Only the run's own state goes back. The colour, shape and shadow tables keep what
        // earlier passes loaded, so a test that loads the same names again has to erase them
        // first, or they are refused as already loaded.
        CustomAssetLoader::report.clear();
        CustomAssetLoader::texturePacksDone = false;
        CustomAssetLoader::legacyAnswer.reset();
        CustomAssetLoader::currentPackFolder.reset();
        CustomAssetLoader::texturePackFailure = nullptr;
        ModsMenu::entries.clear();
    }

    // Steps frames until the routine ends; a question of the loader is answered with the button labelled
    // `answer`, and counted.
    void Run(engine::Routine routine, std::string_view answer = {}) {
        // The wrapper sets this local through its reference, which is how the loop below learns
        // that the routine has ended.
        bool done = false;
        host->StartRoutine(Finish(std::move(routine), done));
        // Each unfinished frame also sleeps a millisecond so that real time passes between frames.
        // A routine that never ends therefore fails the test after 5000 frames, about five seconds
        // at the least. With the default empty answer no labelled button matches, so an unexpected
        // question is not clicked away.
        for (int frame = 0; frame < 5000 && !done; ++frame) {
            driver.Step();
            for (Button* button : Buttons())
                if (testing::LabelOf(button) == answer) {
                    ++questions;
                    button->onClick.Invoke(InputEndData{});
                    // One click a frame is enough: the answer can close the question, so the other
                    // pointers of this list are not looked at afterwards.
                    break;
                }
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done) << "the routine did not end";
        EXPECT_TRUE(Buttons().empty()) << "a question is left open";
    }

    void LoadPack(const fs::path& pack) {
        // Loads one given pack without the scan of the packs folder, so neither the remote switch
        // nor the example pack plays a part.
        Run(CustomAssetLoader::LoadTexturePack(FolderPath(pack.string())));
    }

    // A current-layout pack with the orange paint and an undecodable picture in its "Textures".
    fs::path MakePack(const std::string& id) {
        // The copy below throws if the picture is already there, so a test that builds the same id
        // again removes the old folder first.
        const fs::path pack = packs / id;
        fs::create_directories(pack / "Textures");
        fs::copy_file(TestPacks::Picture("Pack_Paint"), pack / "Textures" / "Pack_Paint.png");
        WriteFile(pack / "Textures" / "Broken.png", "not a picture");
        return pack;
    }

    PartsLoader& loader() { return *Base::partsLoader; }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.01f};
    RoutineHost* host = nullptr;
    fs::path packs;
    // Counts the clicks of Run over the whole test, not per call, and ResetRun does not touch it.
    int questions = 0;
};

TEST_F(TexturePacksTest, FirstRunWritesTheExampleOfEveryBuiltInTextureAndLaterRunsLeaveItAlone) {
    testing::RemoteValues remote(testing::RemoteValues::Values{{"Custom_Skins", "true"}});
    Run(CustomAssetLoader::LoadTexturePacks());
    EXPECT_EQ(CustomAssetLoader::report, "");
    const fs::path example = packs / "Example";
    ASSERT_TRUE(fs::is_directory(example / "Textures"));

    // Each record reads back as the built-in texture it was written from, images and all.
    CustomAssetLoader::currentPackFolder = FolderPath(example.string());
    // Fills a freshly made record from a file, the way a pack's own records are read. Image names
    // in it are looked up in the current pack folder, which is why that was set just before.
    // Shadow records need the shadow serializer; the others use the pack serializer.
    const auto readBack = [&](const fs::path& file, auto& record, const PackSerializer& serializer) {
        const JsonDocument document = JsonDocument::Parse(ReadFile(file));
        JsonFileHelpers::Populate(document.Root(), record, &serializer);
    };
    // The counts are asserted first so that the index below fits both lists. A failed assertion
    // leaves only this lambda, and the remaining textures are still compared.
    const auto sameImages = [](const PartTexture& written, const PartTexture& original,
                               const std::string& name) {
        ASSERT_EQ(written.textures.size(), original.textures.size()) << name;
        for (std::size_t i = 0; i < written.textures.size(); ++i) {
            const engine::Texture& a = *written.textures[i].texture->texture();
            const engine::Texture& b = *original.textures[i].texture->texture();
            EXPECT_EQ(a.name(), b.name()) << name;
            // Compared down to a bool on purpose: with the two pixel arrays as operands, a
            // mismatch would print their contents.
            EXPECT_EQ(a.pixels() == b.pixels(), true) << name << " image " << i;
            EXPECT_EQ(written.textures[i].ideal, original.textures[i].ideal) << name;
        }
        EXPECT_EQ(written.border_Bottom.uvSize, original.border_Bottom.uvSize) << name;
        EXPECT_EQ(written.center.mode, original.center.mode) << name;
        EXPECT_EQ(written.center.logoHeightPercent, original.center.logoHeightPercent) << name;
        EXPECT_EQ(written.flipToLight_X, original.flipToLight_X) << name;
    };
    // Makes sure the loop over the built-in textures has something to check, since over an empty
    // table it would pass without testing anything.
    ASSERT_FALSE(loader().colorTextures.empty());
    // The count rules out surplus files, while the loop after it needs a file for each name;
    // together they show that files and table match one to one.
    EXPECT_EQ(std::distance(fs::directory_iterator(example / "Color Textures"), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(loader().colorTextures.size()));
    for (const auto& [name, original] : loader().colorTextures) {
        ColorTexture written;
        readBack(example / "Color Textures" / (name + ".txt"), written, CustomAssetLoader::packSerializer);
        EXPECT_EQ(written.name, name);
        EXPECT_EQ(written.tags, original->tags) << name;
        EXPECT_EQ(written.multiple, original->multiple) << name;
        ASSERT_EQ(written.segments.size(), original->segments.size()) << name;
        for (std::size_t i = 0; i < written.segments.size(); ++i) {
            EXPECT_EQ(written.segments[i].height, original->segments[i].height) << name;
            sameImages(written.segments[i].texture, original->segments[i].texture, name);
        }
        sameImages(written.colorTex, original->colorTex, name);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(example / "Shape Textures"), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(loader().shapeTextures.size()));
    for (const auto& [name, original] : loader().shapeTextures) {
        ShapeTexture written;
        readBack(example / "Shape Textures" / (name + ".txt"), written, CustomAssetLoader::packSerializer);
        ASSERT_TRUE(original->shadowTex) << name;
        ASSERT_TRUE(written.shadowTex) << name;
        // The record holds only the shadow's name, so reading it has to lead back to the very
        // object in the shadow table and not to a copy with equal content.
        EXPECT_EQ(written.shadowTex, CustomAssetLoader::shadowTextures.at(original->shadowTex->name)) << name;
        sameImages(written.shapeTex, original->shapeTex, name);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(example / "Shadow Textures"), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(CustomAssetLoader::shadowTextures.size()));
    for (const auto& [name, original] : CustomAssetLoader::shadowTextures) {
        ShadowTexture written;
        readBack(example / "Shadow Textures" / (name + ".txt"), written, CustomAssetLoader::shadowSerializer);
        sameImages(written.texture, original->texture, name);
    }
    PackData info;
    readBack(example / "pack_info.txt", info, CustomAssetLoader::packSerializer);
    EXPECT_EQ(info.DisplayName, "Example Textures");
    EXPECT_EQ(info.Version, "1.0");
    EXPECT_EQ(info.Description, "Example pack with game textures");
    EXPECT_EQ(info.Author, "Kestrel Orbiter");
    EXPECT_FALSE(info.ShowIcon);
    EXPECT_FALSE(info.Icon);
    // The example is never loaded as a pack.
    EXPECT_TRUE(ModsMenu::entries.empty());

    // The next run finds "Textures" and changes nothing.
    WriteFile(example / "pack_info.txt", "edited by the player");
    // One file edited and one deleted are the two kinds of change that a second writing would
    // undo. The name is taken as a string of its own because both the removal and the later check
    // need it.
    const std::string removed = loader().colorTextures.begin()->first + ".txt";
    fs::remove(example / "Color Textures" / removed);
    ResetRun();
    Run(CustomAssetLoader::LoadTexturePacks());
    EXPECT_EQ(ReadFile(example / "pack_info.txt"), "edited by the player");
    EXPECT_FALSE(fs::exists(example / "Color Textures" / removed));
}

TEST_F(TexturePacksTest, AnExampleWithoutTexturesIsWrittenAgainAndALinkInItsPlaceIsNeverFollowed) {
    struct Case {
        const char* name;
        bool link;  // "Example" is a link to a folder outside the packs
    };
    // The first pass leaves a real folder at the example's place, so the second starts by removing
    // it before it can put the link there.
    for (const Case c : {Case{"stale example", false}, Case{"link", true}}) {
        const fs::path example = packs / "Example";
        const fs::path outside = data.path() / "Elsewhere";
        // Removing a tree does not follow links: if the path is a link, only the link goes and its
        // target stays.
        fs::remove_all(example);
        fs::remove_all(outside);
        // This file shows whether the target was touched: its text has to survive while the
        // example is replaced.
        WriteFile(outside / "keep.txt", "mine");
        if (c.link)
            fs::create_directory_symlink(outside, example);
        else
            WriteFile(example / "Color Textures" / "stale.txt", "old");
        // Called directly, so the result depends only on what lies in the folder and not on the
        // remote switch or on state kept for the run.
        CustomAssetLoader::WriteExamplePack(FolderPath(packs.string()));
        // symlink_status looks at the entry itself. Plain status would follow a link and report a
        // directory for it too, so it could not show that the link was replaced.
        EXPECT_EQ(fs::symlink_status(example).type(), fs::file_type::directory) << c.name;
        EXPECT_TRUE(fs::is_directory(example / "Textures")) << c.name;
        EXPECT_FALSE(fs::exists(example / "Color Textures" / "stale.txt")) << c.name;
        EXPECT_EQ(ReadFile(outside / "keep.txt"), "mine") << c.name;
        EXPECT_FALSE(fs::exists(outside / "Textures")) << c.name;
    }
}

TEST_F(TexturePacksTest, CurrentLayoutPackAddsItsTexturesWithTheShapesShadowResolvedAndListsItsRow) {
    TestPacks::Install(packs, TestPacks::kCurrent);
    // A clean pack must load with an empty report; the report is checked first because its text
    // explains most failures further down.
    LoadPack(packs / TestPacks::kCurrent);
    EXPECT_EQ(CustomAssetLoader::report, "");

    ASSERT_TRUE(loader().colorTextures.contains("Orange_Paint"));
    const ColorTexture& paint = *loader().colorTextures.at("Orange_Paint");
    EXPECT_EQ(paint.tags, (std::vector<std::string>{"Tank", "Fuselage"}));
    const engine::Texture& image = *paint.colorTex.textures.at(0).texture->texture();
    EXPECT_EQ(image.width(), 64);
    EXPECT_EQ(image.wrap(), engine::TextureWrap::Clamp);
    EXPECT_EQ(PixelOf(paint.colorTex), (engine::Color32{255, 128, 0, 255}));

    ASSERT_TRUE(CustomAssetLoader::shadowTextures.contains("Orange_Shadow"));
    ASSERT_TRUE(loader().shapeTextures.contains("Orange_Shape"));
    const ShapeTexture& shape = *loader().shapeTextures.at("Orange_Shape");
    // The shape names its shadow, and the reading has to turn that name into the same object the
    // shadow table holds, including for a shadow from the pack itself.
    EXPECT_EQ(shape.shadowTex, CustomAssetLoader::shadowTextures.at("Orange_Shadow"));
    EXPECT_EQ(shape.shapeTex.center.mode, CenterMode::Tile);
    EXPECT_EQ(shape.shapeTex.center.sizeMode, SizeMode::Fixed);
    EXPECT_EQ(shape.shapeTex.center.size, 2.0f);
    // Keys the file leaves out keep a fresh texture's values.
    EXPECT_EQ(shape.shapeTex.center.logoHeightPercent, 0.5f);
    EXPECT_TRUE(shape.shapeTex.flipToLight_X);

    ASSERT_EQ(ModsMenu::entries.size(), 1u);
    const ModListElement::EntryData& row = ModsMenu::entries[0].first;
    EXPECT_EQ(row.kind, ModListElement::Kind::TexturesPack);
    // The id is the name of the pack's folder and the key of its stored flag, while the display
    // name comes from the pack's info. They differ here, so a mix-up of the two would show.
    EXPECT_EQ(row.id, "Orange Pack");
    EXPECT_EQ(row.displayName, "Orange Paint");
    EXPECT_EQ(row.version, "2.1");
    EXPECT_EQ(row.description, "A test pack in the current layout");
    EXPECT_EQ(row.author, "Test Painter");
    ASSERT_TRUE(row.icon);
    EXPECT_EQ(row.icon->width(), 64);
}

TEST_F(TexturePacksTest, APackSwitchedOffIsListedButAddsNoTextureAndANewPackStartsOn) {
    ModsSettings* settings = engine::SceneObject::Create("Mods Settings")->AddComponent<ModsSettings>();
    // Only "Orange Pack" has a flag. "Old Pack" is left out on purpose, so loading it has to add
    // the entry with true, as the comparison at the end expects.
    settings->settings.texturePacksActive = {{"Orange Pack", false}};
    TestPacks::Install(packs, TestPacks::kCurrent);
    TestPacks::Install(packs, TestPacks::kLegacy);
    // An answer that is already there keeps the loader from asking, so the older pack is converted
    // without a question and Run needs no button to click.
    CustomAssetLoader::legacyAnswer = true;
    LoadPack(packs / TestPacks::kCurrent);
    LoadPack(packs / TestPacks::kLegacy);
    EXPECT_EQ(CustomAssetLoader::report, "");
    // Both packs get their row, since the player needs one to switch a pack on again; the flag
    // decides only whether textures are added.
    ASSERT_EQ(ModsMenu::entries.size(), 2u);
    EXPECT_FALSE(loader().colorTextures.contains("Orange_Paint"));
    EXPECT_FALSE(CustomAssetLoader::shadowTextures.contains("Orange_Shadow"));
    EXPECT_TRUE(loader().colorTextures.contains("Old_Paint"));
    EXPECT_EQ(settings->settings.texturePacksActive,
              (std::map<std::string, bool>{{"Orange Pack", false}, {"Old Pack", true}}));
    // Stored at once, so the next run finds the flags.
    EXPECT_EQ(ModsSettings::ReadRecord(std::string(ModsSettings::kFileName)).texturePacksActive,
              settings->settings.texturePacksActive);
}

TEST_F(TexturePacksTest, ABrokenRecordFailsAloneWithItsReportLines) {
    struct File {
        const char* folder;
        const char* name;
        std::string text;
    };
    struct Case {
        const char* name;
        std::vector<File> files;
        std::vector<std::string> report;  // each line starts with its entry
        std::vector<std::string> loaded;  // colour or shape names now in the tables
        // Looked up in the colour table only, whereas a name in `loaded` may be in either the
        // colour or the shape table.
        std::vector<std::string> missing;
    };
    // The padding alone is 1,048,576 characters, exactly 1 MiB, and the JSON around it adds 27
    // more, so the file is just over the limit. It is well-formed, so only its size can be the
    // reason for the refusal.
    const std::string huge = R"({"name": "Huge", "pad": ")" + std::string(1024 * 1024, 'x') + "\"}";
    // Two cases depend on the files being read in name order: of two unnamed records A.txt takes
    // the empty name, which is a key like any other, and B.txt is refused. An empty expected line
    // matches any text, as for the parser's message in "not JSON".
    const Case cases[] = {
        {"missing image",
         {{"Color Textures", "Gone.txt", ColorRecord("Gone", "Nowhere.png")}},
         {"Failed to load Gone texture in P pack:", "Can't find Nowhere.png texture"},
         {},
         {"Gone"}},
        {"undecodable image is white",
         {{"Color Textures", "Garbled.txt", ColorRecord("Garbled", "Broken.png")}},
         {},
         {"Garbled"},
         {}},
        {"name of a built-in texture",
         {{"Color Textures", "Clash.txt", ColorRecord("Tank_Logo", "Pack_Paint.png")}},
         {"Failed to load Clash texture in P pack:", "A texture named \"Tank_Logo\" is already loaded"},
         {},
         {}},
        {"image outside the pack",
         {{"Color Textures", "Escape.txt", ColorRecord("Escape", "../../x.png")}},
         {"Failed to load Escape texture in P pack:",
          "Image reference \"../../x.png\" is not a plain file name"},
         {},
         {"Escape"}},
        {"image in a sub-folder",
         {{"Color Textures", "Sub.txt", ColorRecord("Sub", "sub/Pack_Paint.png")}},
         {"Failed to load Sub texture in P pack:", "Image reference"},
         {},
         {"Sub"}},
        {"nested 10 deep", {{"Color Textures", "Ten.txt", NestedRecord("Ten", 10)}}, {}, {"Ten"}, {}},
        {"nested 11 deep",
         {{"Color Textures", "Eleven.txt", NestedRecord("Eleven", 11)}},
         {"Failed to load Eleven texture in P pack:", "the record nests deeper than 10 levels"},
         {},
         {"Eleven"}},
        {"over 1 MiB",
         {{"Color Textures", "Huge.txt", huge}},
         {"Failed to load Huge texture in P pack:", "Huge.txt is larger than 1 MiB"},
         {},
         {"Huge"}},
        {"not JSON",
         {{"Color Textures", "Torn.txt", "{\"name\": "}},
         {"Failed to load Torn texture in P pack:", ""},
         {},
         {}},
        {"not an object",
         {{"Shape Textures", "List.txt", "[1, 2]"}},
         {"Failed to load List texture in P pack:", "expected an object, found an array"},
         {},
         {}},
        {"two records without a name",
         {{"Color Textures", "A.txt", "{}"}, {"Color Textures", "B.txt", "{}"}},
         {"Failed to load B texture in P pack:", "A texture named \"\" is already loaded"},
         {""},
         {}},
        {"shape naming an unknown shadow",
         {{"Shape Textures", "Lone.txt", R"({"name": "Lone", "shadowTex": "Nobody"})"}},
         {},
         {"Lone"},
         {}},
        {"a broken record among good ones",
         {{"Color Textures", "A.txt", ColorRecord("First", "Pack_Paint.png")},
          {"Color Textures", "B.txt", ColorRecord("Second", "Nowhere.png")},
          {"Color Textures", "C.txt", ColorRecord("Third", "Pack_Paint.png")}},
         {"Failed to load B texture in P pack:", "Can't find Nowhere.png texture"},
         {"First", "Third"},
         {"Second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(packs / "P");
        const fs::path pack = MakePack("P");
        // Seen from the "Textures" folder of "P", "../../x.png" leads exactly to this file. A real
        // picture lies there, so the record fails because of its reference and not because nothing
        // is found.
        fs::copy_file(TestPacks::Picture("Pack_Paint"), packs / "x.png",
                      fs::copy_options::overwrite_existing);
        for (const File& file : c.files) WriteFile(pack / file.folder / file.name, file.text);
        // Held on to so that the check after loading can show that the built-in texture is still
        // the same object and was not replaced by the clashing record.
        const auto builtIn = loader().colorTextures.at("Tank_Logo");
        const std::size_t colorsBefore = loader().colorTextures.size();
        const std::size_t shapesBefore = loader().shapeTextures.size();
        // Clears the previous case's report and row. Without this the line count and the single
        // entry expected below would add up over the cases.
        ResetRun();
        LoadPack(pack);

        const std::vector<std::string> lines = ReportLines();
        // Asserted, because the loop below reads both lists with one index. Each line is then
        // compared only by its beginning, which leaves room for details such as the place in the
        // record.
        ASSERT_EQ(lines.size(), c.report.size()) << CustomAssetLoader::report;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].starts_with(c.report[i])) << lines[i];
        for (const std::string& name : c.loaded)
            EXPECT_TRUE(loader().colorTextures.contains(name) || loader().shapeTextures.contains(name))
                << name;
        for (const std::string& name : c.missing) EXPECT_FALSE(loader().colorTextures.contains(name)) << name;
        EXPECT_EQ(loader().colorTextures.at("Tank_Logo"), builtIn);
        // Only the case that loads "Garbled" gets in here. A picture that cannot be decoded is no
        // error: the texture takes the shared white one, which is why the report of that case is
        // empty.
        if (loader().colorTextures.contains("Garbled")) {
            EXPECT_EQ(loader().colorTextures.at("Garbled")->colorTex.textures.at(0).texture->texture(),
                      engine::Texture::white());
        }
        // An unknown shadow name is not reported either; the shape loads and simply has no shadow.
        if (loader().shapeTextures.contains("Lone")) {
            EXPECT_FALSE(loader().shapeTextures.at("Lone")->shadowTex);
        }
        // The pack still lists its row.
        EXPECT_EQ(ModsMenu::entries.size(), 1u);

        // The next case starts from the built-in tables.
        for (const std::string& name : c.loaded) {
            // The list does not say whether a name is a colour or a shape, so it is erased from
            // both tables; erasing a name that is absent does nothing. The sizes checked
            // afterwards then prove that nothing else was left behind.
            loader().colorTextures.erase(name);
            loader().shapeTextures.erase(name);
        }
        EXPECT_EQ(loader().colorTextures.size(), colorsBefore);
        EXPECT_EQ(loader().shapeTextures.size(), shapesBefore);
    }
}

TEST_F(TexturePacksTest, ABrokenPackInfoGivesTheDefaultRowWithOneReportLine) {
    struct Case {
        const char* name;
        const char* info;  // null: no "pack_info.txt"
        bool reported;
    };
    // Kept in a local because its case stores only a pointer to the characters, so the string has
    // to live as long as the cases do.
    const std::string huge = R"({"DisplayName": ")" + std::string(1024 * 1024, 'x') + "\"}";
    const Case cases[] = {
        {"no file", nullptr, false},
        {"not JSON", "{\"DisplayName\": ", true},
        {"icon outside the pack", R"({"DisplayName": "Escape", "Icon": "../../y.png"})", true},
        {"icon not in Textures", R"({"DisplayName": "Lost", "Icon": "Lost.png"})", true},
        {"nested 11 deep", R"({"DisplayName": "Deep", "x": [[[[[[[[[[]]]]]]]]]]})", true},
        {"over 1 MiB", huge.c_str(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(packs / "P");
        const fs::path pack = MakePack("P");
        // Counted from the pack's own folder, "../../y.png" leads to this file, so the icon that
        // is refused is one that exists and can be read.
        WriteFile(data.path() / "Custom Assets" / "y.png", ReadFile(TestPacks::Picture("Pack_Icon")));
        if (c.info) WriteFile(pack / "pack_info.txt", c.info);
        WriteFile(pack / "Color Textures" / "Good.txt", ColorRecord("Good", "Pack_Paint.png"));
        ResetRun();
        LoadPack(pack);

        // Whatever is wrong with the info, the report has the same single line with the folder's
        // name, and a pack without the file is no error at all.
        EXPECT_EQ(ReportLines(), c.reported
                                     ? std::vector<std::string>{"Failed to load texture pack info file: P"}
                                     : std::vector<std::string>{});
        ASSERT_EQ(ModsMenu::entries.size(), 1u);
        const ModListElement::EntryData& row = ModsMenu::entries[0].first;
        // The info counts as a whole or not at all: the file whose icon is missing does name
        // itself "Lost", yet the row falls back to the folder name "P" and the other defaults.
        EXPECT_EQ(row.displayName, "P");
        EXPECT_EQ(row.author, "Unknown Author");
        EXPECT_EQ(row.description, "No description");
        EXPECT_EQ(row.version, "1.0");
        EXPECT_FALSE(row.icon);
        // The records load all the same; the file outside stays where it was.
        EXPECT_TRUE(loader().colorTextures.contains("Good"));
        // Without this the next case would find the name already loaded, refuse its record and add
        // lines to the report.
        loader().colorTextures.erase("Good");
        EXPECT_TRUE(fs::exists(data.path() / "Custom Assets" / "y.png"));
    }
}

TEST_F(TexturePacksTest, OlderPacksAreAskedAboutOncePerRunCancelSkipsThemAndUpdateConvertsAndLoadsThem) {
    testing::RemoteValues remote(testing::RemoteValues::Values{{"Custom_Skins", "true"}});
    TestPacks::Install(packs, TestPacks::kLegacy);
    // A second older pack without "pack_info.txt".
    const fs::path older = packs / "Older Pack";
    // In the older layout each texture has a folder of its own, with the record always called
    // "config.txt" and the picture beside it.
    WriteFile(older / "Color Textures" / "Older_Paint" / "config.txt",
              ColorRecord("Older_Paint", "Older_Paint.png"));
    fs::copy_file(TestPacks::Picture("Old_Paint"),
                  older / "Color Textures" / "Older_Paint" / "Older_Paint.png");
    const fs::path old = packs / TestPacks::kLegacy;

    // Two older packs are waiting but only one question may come, because the first answer holds
    // for the rest of the run.
    Run(CustomAssetLoader::LoadTexturePacks(), "Cancel");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(CustomAssetLoader::report, "");
    EXPECT_TRUE(ModsMenu::entries.empty());
    EXPECT_FALSE(loader().colorTextures.contains("Old_Paint"));
    EXPECT_FALSE(loader().colorTextures.contains("Older_Paint"));
    // Cancel must leave the files as they were: no new folder, and the record and the icon still
    // at their old places.
    EXPECT_FALSE(fs::exists(old / "Textures"));
    EXPECT_TRUE(fs::exists(old / "Color Textures" / "Old_Paint" / "config.txt"));
    EXPECT_TRUE(fs::exists(old / "Old_Icon.png"));

    // The next run asks again, once.
    ResetRun();
    // The counter is not part of the run's state, so it is set back by hand for the count after
    // the second run.
    questions = 0;
    Run(CustomAssetLoader::LoadTexturePacks(), "Update");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(CustomAssetLoader::report, "");
    // For a texture folder "Old_Paint", the conversion puts "config.txt" at "Color
    // Textures/Old_Paint.txt", moves the picture to "Textures/Old_Paint.png" and removes the
    // emptied folder.
    for (const auto& [pack, paint] : {std::pair{old, "Old_Paint"}, std::pair{older, "Older_Paint"}}) {
        SCOPED_TRACE(paint);
        EXPECT_TRUE(fs::exists(pack / "Textures" / (std::string(paint) + ".png")));
        EXPECT_TRUE(fs::exists(pack / "Color Textures" / (std::string(paint) + ".txt")));
        EXPECT_FALSE(fs::exists(pack / "Color Textures" / paint));
        ASSERT_TRUE(loader().colorTextures.contains(paint));
        // Both packs expect the same green, since the second pack's picture is a copy of the first
        // one's under another name.
        EXPECT_EQ(PixelOf(loader().colorTextures.at(paint)->colorTex), (engine::Color32{26, 179, 51, 255}));
    }
    EXPECT_TRUE(fs::exists(old / "Textures" / "Old_Icon.png"));
    EXPECT_FALSE(fs::exists(old / "Old_Icon.png"));
    ASSERT_EQ(ModsMenu::entries.size(), 2u);
    EXPECT_EQ(ModsMenu::entries[0].first.displayName, "Old Paint");
    EXPECT_EQ(ModsMenu::entries[0].first.author, "Old Painter");
    EXPECT_TRUE(ModsMenu::entries[0].first.icon);
    // This pack has no info file, so its row shows the name of its folder.
    EXPECT_EQ(ModsMenu::entries[1].first.displayName, "Older Pack");
}

TEST_F(TexturePacksTest, AnOlderPacksMissingOrRefusedIconIsReportedAndThePackStillConvertsAndLoads) {
    struct Case {
        const char* name;
        const char* icon;
        std::vector<std::string> report;
    };
    // One bad icon gives three lines: two for the move that failed, and one later, when the info
    // is read and still names an icon that cannot be used.
    const Case cases[] = {
        {"missing",
         "Old_Icon.png",
         {"Failed to move the icon of Old Pack pack:", "Can't find Old_Icon.png icon",
          "Failed to load texture pack info file: Old Pack"}},
        {"outside the pack",
         "../../y.png",
         {"Failed to move the icon of Old Pack pack:", "Icon \"../../y.png\" is not a plain file name",
          "Failed to load texture pack info file: Old Pack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(packs);
        const fs::path pack = TestPacks::Install(packs, TestPacks::kLegacy);
        // Removed in both cases, so the pack holds no icon at all and the two cases differ only in
        // what the info names.
        fs::remove(pack / "Old_Icon.png");
        WriteFile(pack / "pack_info.txt",
                  std::string(R"({"DisplayName": "Old Paint", "Icon": ")") + c.icon + "\"}");
        WriteFile(data.path() / "Custom Assets" / "y.png", "outside");
        ResetRun();
        // Set after the reset, which clears the stored answer; the other way round the loader
        // would ask and nobody would answer.
        CustomAssetLoader::legacyAnswer = true;
        LoadPack(pack);

        EXPECT_EQ(ReportLines(), c.report);
        EXPECT_TRUE(loader().colorTextures.contains("Old_Paint"));
        loader().colorTextures.erase("Old_Paint");
        EXPECT_TRUE(fs::exists(pack / "Color Textures" / "Old_Paint.txt"));
        ASSERT_EQ(ModsMenu::entries.size(), 1u);
        // The info says "Old Paint", but with an unusable icon it is dropped as a whole, so the
        // row shows the folder's name.
        EXPECT_EQ(ModsMenu::entries[0].first.displayName, "Old Pack");
        EXPECT_EQ(ReadFile(data.path() / "Custom Assets" / "y.png"), "outside");
        EXPECT_FALSE(fs::exists(pack / "Textures" / "y.png"));
    }
}

TEST_F(TexturePacksTest, MovingAnOlderTextureFolderRenamesItsRecordAndReplacesWhatIsThere) {
    // Old files already lie at both targets, the record's and the picture's, so the move has to
    // overwrite them and not fail or keep the old ones.
    const fs::path kind = packs / "P" / "Color Textures";
    const fs::path images = packs / "P" / "Textures";
    WriteFile(kind / "Stripes" / "config.txt", "new record");
    WriteFile(kind / "Stripes" / "Stripes.png", "new picture");
    WriteFile(kind / "Stripes" / "notes.txt", "notes");
    WriteFile(kind / "Stripes.txt", "old record");
    WriteFile(images / "Stripes.png", "old picture");
    // The folder's name becomes the record's file name, "Stripes/config.txt" to "Stripes.txt".
    // Whatever else the folder holds goes to the images folder, and that includes notes.txt, which
    // is no picture.
    CustomAssetLoader::MoveLegacyTextureFolder(FolderPath((kind / "Stripes").string()),
                                               FolderPath(kind.string()), FolderPath(images.string()));
    EXPECT_EQ(ReadFile(kind / "Stripes.txt"), "new record");
    EXPECT_EQ(ReadFile(images / "Stripes.png"), "new picture");
    EXPECT_EQ(ReadFile(images / "notes.txt"), "notes");
    EXPECT_FALSE(fs::exists(kind / "Stripes"));
}

TEST_F(TexturePacksTest, AFolderThatCannotBeUsedEndsTheTexturePacksWithAReport) {
    testing::RemoteValues remote(testing::RemoteValues::Values{{"Custom_Skins", "true"}});
    // "Color Textures" is a file where the pack's folder should be.
    const fs::path broken = MakePack("A Pack");
    // MakePack does not create this folder, so its name is still free for a plain file, which then
    // cannot be listed as a folder.
    WriteFile(broken / "Color Textures", "not a folder");
    // A sound pack that comes after the broken one in name order; its texture staying out of the
    // table shows that the loader stopped.
    TestPacks::Install(packs, TestPacks::kCurrent, "B Pack");
    Run(CustomAssetLoader::LoadTexturePacks());
    const std::vector<std::string> lines = ReportLines();
    // The first line names the pack and the second carries the reason. Only the number of lines is
    // fixed for the second, as its wording is not checked.
    ASSERT_EQ(lines.size(), 2u) << CustomAssetLoader::report;
    EXPECT_EQ(lines[0], "Failed to load texture pack A Pack:");
    EXPECT_FALSE(loader().colorTextures.contains("Orange_Paint"));
    // One row for two packs: the loader ended before both could be registered.
    EXPECT_EQ(ModsMenu::entries.size(), 1u);
}

TEST_F(TexturePacksTest, ConvertingAnOlderPackSkipsLinkedFoldersAndLeavesWhatTheyPointToAlone) {
    struct Case {
        const char* name;
        fs::path link;  // in the pack, pointing to "Elsewhere"
        std::string report;
    };
    // The first link stands where a single texture's folder would be, the second where the folder
    // of a whole kind would be. Each has its own message, and each path must be free in the
    // installed pack, since a link cannot be created over something that exists.
    const Case cases[] = {
        {"texture folder", fs::path("Color Textures") / "Foo",
         "Skipped texture folder Foo of Old Pack pack: it is not a real folder"},
        {"kind folder", "Shadow Textures",
         "Skipped folder Shadow Textures of Old Pack pack: it is not a real folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the link of the previous pass without entering it; the target is then
        // cleared separately and filled anew.
        fs::remove_all(packs);
        const fs::path outside = data.path() / "Elsewhere";
        fs::remove_all(outside);
        // These files are what a followed link would move: through the texture folder the photo
        // and the record beside it, through the kind folder the "Album" folder with its own
        // record.
        WriteFile(outside / "photo.png", "mine");
        WriteFile(outside / "config.txt", "mine too");
        WriteFile(outside / "Album" / "config.txt", "kept");
        const fs::path pack = TestPacks::Install(packs, TestPacks::kLegacy);
        fs::create_directory_symlink(outside, pack / c.link);
        ResetRun();
        CustomAssetLoader::legacyAnswer = true;
        LoadPack(pack);

        EXPECT_EQ(ReportLines(), std::vector<std::string>{c.report});
        EXPECT_EQ(ReadFile(outside / "photo.png"), "mine");
        EXPECT_EQ(ReadFile(outside / "config.txt"), "mine too");
        EXPECT_EQ(ReadFile(outside / "Album" / "config.txt"), "kept");
        EXPECT_FALSE(fs::exists(pack / "Textures" / "photo.png"));
        // The link itself stays in the pack too: skipping means neither following it nor removing
        // it.
        EXPECT_TRUE(fs::is_symlink(pack / c.link));
        // The pack's own folders convert all the same.
        EXPECT_TRUE(loader().colorTextures.contains("Old_Paint"));
        // The next pass installs the same pack, and its paint would be refused if this one were
        // still in the table.
        loader().colorTextures.erase("Old_Paint");
    }
}

TEST_F(TexturePacksTest, AnImageReachedThroughALinkFailsItsRecord) {
    // The link can be the picture itself or the folder above it. Both have to end in the same
    // report, so a check of the last part of the path alone would not be enough.
    for (const bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "\"Textures\" is a link" : "the image is a link");
        fs::remove_all(packs);
        const fs::path outside = data.path() / "Elsewhere";
        fs::remove_all(outside);
        fs::create_directories(outside);
        // A real picture under the name the record uses, so the record would load if the link were
        // followed, and only the link can make it fail.
        fs::copy_file(TestPacks::Picture("Pack_Paint"), outside / "Linked.png");
        const fs::path pack = packs / "P";
        fs::create_directories(pack);
        if (wholeFolder) {
            fs::create_directory_symlink(outside, pack / "Textures");
        } else {
            fs::create_directories(pack / "Textures");
            fs::create_symlink(outside / "Linked.png", pack / "Textures" / "Linked.png");
        }
        WriteFile(pack / "Color Textures" / "Linked.txt", ColorRecord("Linked", "Linked.png"));
        ResetRun();
        LoadPack(pack);
        // The second line ends with the place of the reference inside the record, here the first
        // image of its colorTex.
        EXPECT_EQ(
            ReportLines(),
            (std::vector<std::string>{
                "Failed to load Linked texture in P pack:",
                "Image \"Linked.png\" is a link, not a file of the pack (at colorTex.textures[0].texture)"}));
        EXPECT_FALSE(loader().colorTextures.contains("Linked"));
    }
}

TEST_F(TexturePacksTest, AKindFolderThatCannotBeListedEndsTheTexturePacksWithAReport) {
    // Root lists a folder of mode 000 all the same.
    if (geteuid() == 0) GTEST_SKIP() << "running as root: every folder can be listed";
    testing::RemoteValues remote(testing::RemoteValues::Values{{"Custom_Skins", "true"}});
    const fs::path broken = TestPacks::Install(packs, TestPacks::kCurrent, "A Pack");
    // Taken away only after the pack is installed, since the copy has to write into this folder.
    fs::permissions(broken / "Color Textures", fs::perms::none);
    TestPacks::Install(packs, TestPacks::kCurrent, "B Pack");
    Run(CustomAssetLoader::LoadTexturePacks());
    // Given back straight after the run and ahead of the assertions, which can leave the test
    // early; the folder can then be listed and deleted again in any case.
    fs::permissions(broken / "Color Textures", fs::perms::owner_all);
    const std::vector<std::string> lines = ReportLines();
    // As with any pack that ends the loading, one line names the pack and one gives the reason.
    ASSERT_EQ(lines.size(), 2u) << CustomAssetLoader::report;
    EXPECT_EQ(lines[0], "Failed to load texture pack A Pack:");
    // Neither the rest of the broken pack nor the pack after it is read.
    EXPECT_FALSE(CustomAssetLoader::shadowTextures.contains("Orange_Shadow"));
    EXPECT_FALSE(loader().shapeTextures.contains("Orange_Shape"));
    EXPECT_EQ(ModsMenu::entries.size(), 1u);
}

TEST_F(TexturePacksTest, AnExampleThatFailsHalfWayIsRemovedReportedAndThePlayersPacksStillLoad) {
    testing::RemoteValues remote(testing::RemoteValues::Values{{"Custom_Skins", "true"}});
    // Written after the built-in textures (and their pictures); its file name is too long for any folder.
    auto unwritable = std::make_shared<ColorTexture>();
    // With ".txt" the record's file name has 304 characters, while common file systems allow 255
    // bytes. The write therefore fails late, when part of the example is already on disk and has
    // to be cleaned up.
    unwritable->name = std::string(300, 'z');
    loader().colorTextures.emplace(unwritable->name, unwritable);
    TestPacks::Install(packs, TestPacks::kCurrent);
    Run(CustomAssetLoader::LoadTexturePacks());

    const std::vector<std::string> lines = ReportLines();
    ASSERT_FALSE(lines.empty());
    // Only the heading is compared, because the text after it depends on the system's own error
    // message.
    EXPECT_EQ(lines[0], "Failed to write the example texture pack:");
    // Asks about the entry itself, so even a link that points nowhere would count as something
    // left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(packs / "Example")));
    // A failed example must not end the run: the player's own pack is still read and gets the only
    // row.
    EXPECT_TRUE(loader().colorTextures.contains("Orange_Paint"));
    ASSERT_EQ(ModsMenu::entries.size(), 1u);
    EXPECT_EQ(ModsMenu::entries[0].first.id, "Orange Pack");
}

TEST_F(TexturePacksTest, TexturePacksStayUnreadWhileTheirRemoteSwitchIsOff) {
    TestPacks::Install(packs, TestPacks::kCurrent);
    // The empty string stands for no remote value being set at all, so the packs have to stay off
    // by default as well as when the value is "false".
    for (const char* value : {"", "false"}) {
        SCOPED_TRACE(value);
        // Optional, so the remote values exist only in the pass that needs them and are gone
        // before the next one starts.
        std::optional<testing::RemoteValues> remote;
        if (*value) remote.emplace(testing::RemoteValues::Values{{"Custom_Skins", value}});
        // Clears the once-per-run flag. Otherwise the second pass could skip the packs because the
        // first had already run, and would pass for the wrong reason.
        ResetRun();
        Run(CustomAssetLoader::LoadTexturePacks());
        // With the switch off nothing is written either, so the player's folder does not even get
        // the example pack.
        EXPECT_FALSE(fs::exists(packs / "Example"));
        EXPECT_TRUE(ModsMenu::entries.empty());
        EXPECT_FALSE(loader().colorTextures.contains("Orange_Paint"));
    }
}

}  // namespace
}  // namespace Tavo
