/*
 * Runs the clipboard exports of a world and of the log files on real files in a scratch data
 * folder, then reads the clipboard back. The tests lay out files with WriteFile, export directly
 * or through a button's long press, and pass a finished export's text to Decode, whose entries are
 * compared in order and byte for byte. The fixture puts a known text on the clipboard at the end
 * of its set-up, so a refused or cancelled export shows as that text still being there. The log
 * counter and the toast component record what a failure reports.
 */
#include "src/menus/ClipboardExport.h"

#include "src/world_base/WorldReference.h"

#include "src/foundation/io/Base64.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/GzipBytes.h"
#include "src/input/InputEndData.h"
#include "src/ui/widgets/Button.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/parts/modules/ToastLines.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Clipboard.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::string data;
    bool operator==(const Entry&) const = default;
};

// An export read back as its reader would: Base64, gunzip, then lengths and bytes to the last byte.
struct Decoded {
    // Stays empty when Decode is told to expect no world name, as for the logs.
    std::optional<std::string> worldName;
    std::vector<std::uint32_t> nameLengths;  // as stored: the world name's first, when there is one
    std::vector<Entry> entries;
};

// The stream carries no mark of its kind, so the caller has to say whether a world name leads;
// with the wrong flag the first file name would be taken for it. World "W" with file "a" holding
// "xy" is 5 + 5 + 6 = 16 bytes: a four-byte length before each of the three pieces. Bad Base64 or
// a piece cut short gives nullopt, not a partial result.
std::optional<Decoded> Decode(const std::string& text, bool world) {
    const auto compressed = Base64::Decode(text);
    if (!compressed) return std::nullopt;
    const std::vector<std::uint8_t> raw = GzipBytes::Decompress(*compressed, 256u << 20);
    std::size_t at = 0;
    auto length = [&]() -> std::optional<std::uint32_t> {
        // Both readers move `at` only after this kind of check, so it never passes raw.size() and
        // the unsigned subtraction cannot wrap.
        if (raw.size() - at < 4) return std::nullopt;
        // Lowest byte first: 2C 01 00 00 is 44 + 256 = 300. Only the top byte needs the cast,
        // because a value of 128 or more shifted by 24 does not fit the signed int it is promoted
        // to.
        const std::uint32_t value =
            raw[at] | raw[at + 1] << 8 | raw[at + 2] << 16 | static_cast<std::uint32_t>(raw[at + 3]) << 24;
        at += 4;
        return value;
    };
    // A size of zero gives an empty string, not nullopt, so an empty file still counts as read.
    auto bytes = [&](std::uint32_t size) -> std::optional<std::string> {
        if (raw.size() - at < size) return std::nullopt;
        std::string piece(raw.begin() + static_cast<std::ptrdiff_t>(at),
                          raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        return piece;
    };
    Decoded decoded;
    if (world) {
        const auto size = length();
        if (!size) return std::nullopt;
        decoded.nameLengths.push_back(*size);
        decoded.worldName = bytes(*size);
        if (!decoded.worldName) return std::nullopt;
    }
    // Ends only when the last byte is used up; one to three stray bytes at the end make length()
    // fail and with it the whole decode.
    while (at < raw.size()) {
        const auto nameSize = length();
        if (!nameSize) return std::nullopt;
        decoded.nameLengths.push_back(*nameSize);
        auto name = bytes(*nameSize);
        // A failed step passes nullopt down the chain, so the single check on `data` covers the
        // name, the data's length and the data.
        const auto dataSize = name ? length() : std::nullopt;
        auto data = dataSize ? bytes(*dataSize) : std::nullopt;
        if (!data) return std::nullopt;
        decoded.entries.push_back({std::move(*name), std::move(*data)});
    }
    return decoded;
}

// The binary mode keeps line ends as given, and the temporary stream closes at the end of the
// statement, so the bytes are on file before an export reads them.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class ClipboardExportTest : public testing::MenuTestScene {
protected:
    void SetUp() override {
        engine::UIFields::Register();
        BuildScreens(driver);
        BuildMenus();
        toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
        driver.Step();
        // Set last, so nothing done while building the scene can replace it.
        engine::Clipboard::SetText(kBefore);
    }

    fs::path WorldFolder(const std::string& name) const {
        // The names are UTF-8, and u8path converts them whatever narrow encoding the platform uses
        // for paths.
        return fs::path(FileLocations::GetWorldsFolder().ToString()) / fs::u8path(name);
    }
    fs::path LogsFolder() const { return fs::path(FileLocations::GetLogsFolder().ToString()); }

    // The texts of the open question, in order.
    std::vector<std::string> QuestionTexts() const {
        std::vector<std::string> texts;
        if (!options->content) return texts;
        // Button labels are text labels too, so the answers follow the question in this list.
        for (const engine::TextLabel* label :
             options->content->sceneObject()->GetComponentsInChildren<engine::TextLabel>())
            texts.push_back(label->text());
        return texts;
    }

    static constexpr const char* kBefore = "what the player copied";

    // Declared before the driver and so destroyed after it: the folder is still there while the
    // engine shuts down.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.01f};
    testing::ToastLines* toast = nullptr;
    testing::LogCounter log;
};

TEST_F(ClipboardExportTest, WorldExportHoldsTheNameAndEveryFileByItsPathInTheWorld) {
    struct Case {
        std::string world;
        std::vector<Entry> files;     // written in this order
        std::vector<Entry> expected;  // the folder walk's order: a folder's own files, then the later
                                      // sub-folders first
    };
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end.
    const std::string binary("\0\xFF\x01\n\r\n", 6);
    // "Deep" pins the order: the world's own file, then Quicksaves before Persistent, and inside
    // Persistent its own file before Branches. Its empty file must still come back as an entry.
    const Case cases[] = {
        {"W\xC3\xB6rld",
         {{"WorldSettings.txt", "{\"mode\":0}"}, {"Persistent/Rockets.txt", binary}},
         {{"WorldSettings.txt", "{\"mode\":0}"}, {"Persistent/Rockets.txt", binary}}},
        {"Only Settings", {{"WorldSettings.txt", "{}"}}, {{"WorldSettings.txt", "{}"}}},
        {"Deep",
         {{"WorldSettings.txt", "s"},
          {"Persistent/Rockets.txt", "r"},
          {"Persistent/Branches/B\xC3\xA4r.txt", ""},
          {"Quicksaves/Q/Version.txt", "v"}},
         {{"WorldSettings.txt", "s"},
          {"Quicksaves/Q/Version.txt", "v"},
          {"Persistent/Rockets.txt", "r"},
          {"Persistent/Branches/B\xC3\xA4r.txt", ""}}},
    };
    // The worlds pile up in one data folder, so an export that reached beyond its own world would
    // show extra entries from the second case on.
    for (const Case& c : cases) {
        for (const Entry& file : c.files) WriteFile(WorldFolder(c.world) / fs::u8path(file.name), file.data);
        ASSERT_TRUE(ClipboardExport::ExportWorld(WorldReference(c.world))) << c.world;
        const auto decoded = Decode(engine::Clipboard::GetText(), true);
        ASSERT_TRUE(decoded) << c.world;
        EXPECT_EQ(decoded->worldName, c.world);
        EXPECT_EQ(decoded->entries, c.expected) << c.world;
        // Lengths count UTF-8 bytes, so non-ASCII names read back whole.
        std::vector<std::uint32_t> lengths = {static_cast<std::uint32_t>(c.world.size())};
        for (const Entry& entry : c.expected)
            lengths.push_back(static_cast<std::uint32_t>(entry.name.size()));
        // For the first case this is 6, 17 and 22: the world name has five letters, but its "ö"
        // takes two bytes.
        EXPECT_EQ(decoded->nameLengths, lengths) << c.world;
    }
    // A successful export is silent, in the log and on screen.
    EXPECT_EQ(log.lines(), 0) << log.text();
    EXPECT_TRUE(toast->lines.empty());
}

TEST_F(ClipboardExportTest, LogsExportTakesTheDirectFilesButTheCounter) {
    // The counter is left out with any of these extensions or none, but "counter_old.txt" only
    // begins like it and stays. The file in the sub-folder is not taken.
    const std::vector<Entry> files = {
        {"counter.txt", "3"},        {"counter.bak", "2"},   {"counter", "1"},
        {"counter_old.txt", "kept"}, {"Log 1.txt", "first"}, {"Old/Log 0.txt", "in a sub-folder"},
    };
    for (const Entry& file : files) WriteFile(LogsFolder() / file.name, file.data);
    ASSERT_TRUE(ClipboardExport::ExportLogs());
    const auto decoded = Decode(engine::Clipboard::GetText(), false);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->worldName);
    // The order is not the one the files were written in; it fits byte order, where "L" (0x4C)
    // comes before "c" (0x63).
    EXPECT_EQ(decoded->entries, (std::vector<Entry>{{"Log 1.txt", "first"}, {"counter_old.txt", "kept"}}));
}

TEST_F(ClipboardExportTest, AnUnreadableFileStopsTheExportAndLeavesTheClipboard) {
    // Written first because it also makes the world's folder, which create_symlink would not do.
    WriteFile(WorldFolder("Broken") / "WorldSettings.txt", "{}");
    // A link to nothing is listed like a file and fails to open, whoever runs the test.
    fs::create_symlink("nowhere", WorldFolder("Broken") / "Rockets.txt");
    fs::create_directories(LogsFolder());
    // A readable file next to the broken link: there is something to export, yet none of it may
    // reach the clipboard.
    WriteFile(LogsFolder() / "Log 1.txt", "fine");
    fs::create_symlink("nowhere", LogsFolder() / "Log 2.txt");

    struct Case {
        const char* name;
        std::function<bool()> run;
        std::string file;  // what the log line and the toast name
    };
    // "Gone" was never created, so the report has to name the world's folder, there being no file
    // to name.
    const Case cases[] = {
        {"world", [] { return ClipboardExport::ExportWorld(WorldReference("Broken")); }, "Rockets.txt"},
        {"logs", [] { return ClipboardExport::ExportLogs(); }, "Log 2.txt"},
        {"world folder gone", [] { return ClipboardExport::ExportWorld(WorldReference("Gone")); }, "Gone"},
    };
    for (const Case& c : cases) {
        // The log count runs on through the cases, so each failure is measured from here and must
        // add exactly one line.
        const int linesBefore = log.lines();
        toast->lines.clear();
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_EQ(engine::Clipboard::GetText(), kBefore) << c.name;
        EXPECT_EQ(log.lines(), linesBefore + 1) << c.name;
        EXPECT_NE(log.last().find(c.file), std::string::npos) << c.name << ": " << log.last();
        ASSERT_EQ(toast->lines.size(), 1u) << c.name;
        EXPECT_NE(toast->lines[0].find(c.file), std::string::npos) << c.name << ": " << toast->lines[0];
    }
}

TEST_F(ClipboardExportTest, TheLongPressAsksAndOnlyCopyReplacesTheClipboard) {
    WriteFile(WorldFolder("Asked") / "WorldSettings.txt", "{}");
    WriteFile(LogsFolder() / "Log 1.txt", "line");
    struct Case {
        const char* name;
        std::function<void(Button&)> attach;
        std::string question;
        bool world;
    };
    const Case cases[] = {
        {"world", [](Button& b) { ClipboardExport::AttachWorldExport(b, WorldReference("Asked")); },
         "Copy all files of this world to the clipboard?", true},
        {"logs", [](Button& b) { ClipboardExport::AttachLogsExport(b); },
         "Copy the game's log files to the clipboard?", false},
    };
    for (const Case& c : cases) {
        // The case before ended with a real copy, so the known text has to be put back.
        engine::Clipboard::SetText(kBefore);
        auto* button = testing::MakeUI(c.name, nullptr)->AddComponent<Button>();
        c.attach(*button);
        driver.Step();

        button->onLongClick.Invoke({});
        EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{c.question, "Cancel", "Copy"})) << c.name;
        // Same order as the texts above: answers[0] is Cancel and answers[1] is Copy.
        std::vector<Button*> answers = Buttons();
        ASSERT_EQ(answers.size(), 2u) << c.name;
        answers[0]->onClick.Invoke(InputEndData{});
        EXPECT_EQ(screens->CurrentScreen(), base) << c.name;
        EXPECT_EQ(engine::Clipboard::GetText(), kBefore) << c.name;

        button->onLongClick.Invoke({});
        // Fetched again, since the second press opens a new question and the earlier pointers
        // belong to the closed one.
        answers = Buttons();
        ASSERT_EQ(answers.size(), 2u) << c.name;
        answers[1]->onClick.Invoke(InputEndData{});
        EXPECT_EQ(screens->CurrentScreen(), base) << c.name;
        const auto decoded = Decode(engine::Clipboard::GetText(), c.world);
        ASSERT_TRUE(decoded) << c.name;
        ASSERT_EQ(decoded->entries.size(), 1u) << c.name;
        EXPECT_EQ(decoded->entries[0].name, c.world ? "WorldSettings.txt" : "Log 1.txt");
    }
}

}  // namespace
}  // namespace Tavo
