/*
 * Checks how paths are normalised and split into names, and how files and folders are read,
 * written, moved, listed and deleted through them. The BasePath and FilePath tests mostly work on
 * text alone, while the FolderPathTest fixture supplies a data folder with a FolderPath at its
 * root. Listings are lazy sequences, which Relative() walks and turns into short names that can be
 * compared with a literal list. A path is only a value: it may name something that doesn't exist,
 * and it stays the same when the file it names is moved.
 */
#include "src/foundation/io/FileNotFoundError.h"
#include "src/foundation/io/FolderPath.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

// The names of entries relative to `root`, folders marked with a trailing "/".
template <class Sequence>
std::vector<std::string> Relative(const Sequence& sequence, const FolderPath& root) {
    std::vector<std::string> names;
    // One more than the root's length, to skip the slash as well: with root "/tmp/d" the prefix is
    // 7 and "/tmp/d/s1" becomes "s1". This relies on ToString() leaving out a trailing slash.
    const std::size_t prefix = root.ToString().size() + 1;
    for (const auto& item : sequence) {
        // An Entry holds either a folder or a file, so only mixed listings need the "/" mark; a
        // pure folder listing gives "s1", not "s1/". Without the decay the type would be a const
        // reference and never match.
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, FolderPath::Entry>) {
            if (const FolderPath* folder = std::get_if<FolderPath>(&item))
                names.push_back(folder->ToString().substr(prefix) + "/");
            else
                names.push_back(std::get<FilePath>(item).ToString().substr(prefix));
        } else {
            names.push_back(item.ToString().substr(prefix));
        }
    }
    return names;
}

class FolderPathTest : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder data;
    FolderPath root{data.str()};

    // Creates missing folders on the way, so tests can name nested files directly.
    void MakeFile(const std::string& relative, const std::string& text = "x") {
        root.GetFile(relative, true).WriteText(text);
    }
};

TEST(BasePath, NormalisesToAbsoluteForwardSlashPaths) {
    // Relative inputs are resolved against the working directory, so the expected text has to be
    // built at run time.
    const std::string cwd = fs::current_path().generic_string();
    struct Case {
        std::string input;
        std::string path;    // ToString
        std::string stored;  // ToPathString
    };
    // Backslashes have to become slashes before ".." is resolved: "/a\..\b" turns into "/a/../b"
    // and then "/b". The other way round, Linux would see one odd file name and keep it.
    const Case cases[] = {
        {"/a/b", "/a/b", "/a/b"},
        {"\\a\\b", "/a/b", "/a/b"},
        {"/a\\b/c\\", "/a/b/c", "/a/b/c/"},  // one trailing "/" is kept in the stored form only
        {"rel\\dir", cwd + "/rel/dir", cwd + "/rel/dir"},
        {"/a/./b/../c", "/a/c", "/a/c"},
        {"/a\\..\\b", "/b", "/b"},
        {"//a//b", "/a/b", "/a/b"},
    };
    for (const Case& c : cases) {
        const FolderPath folder(c.input);
        EXPECT_EQ(folder.ToString(), c.path) << c.input;
        EXPECT_EQ(folder.ToPathString(), c.stored) << c.input;
        // A file path loses its trailing slash as well, so both kinds give the same ToString().
        EXPECT_EQ(FilePath(c.input).ToString(), c.path) << c.input;
    }
}

TEST(BasePath, ExtendChangesTheValueAndCloneAndExtendDoesNot) {
    FolderPath folder("/data");
    FolderPath& same = folder.Extend("Worlds\\One");
    // Compares addresses: Extend() returns the object itself, so calls can be chained without
    // making a copy.
    EXPECT_EQ(&same, &folder);
    EXPECT_EQ(folder.ToString(), "/data/Worlds/One");

    const FolderPath child = folder.CloneAndExtend("Backup/Backup_1");
    EXPECT_EQ(child.ToString(), "/data/Worlds/One/Backup/Backup_1");
    EXPECT_EQ(folder.ToString(), "/data/Worlds/One");
    EXPECT_EQ(folder.FolderName(), "One");
    // The trailing slash must not lead to an empty last name.
    EXPECT_EQ(FolderPath("/data/Worlds/").FolderName(), "Worlds");
    EXPECT_EQ(folder.GetFile("a\\b.txt").ToString(), "/data/Worlds/One/a/b.txt");
    EXPECT_EQ(folder.GetFile("x.txt").GetFolder().ToString(), "/data/Worlds/One");
}

TEST(FilePath, NamesAndExtensions) {
    struct Case {
        const char* path;
        const char* name;
        const char* withoutExtension;
        std::optional<std::string> extension;
    };
    // The split is at the last dot, so "archive.tar.gz" gives "archive.tar" and "gz". No dot gives
    // no extension at all, which differs from the empty extension of "trailing.". A leading dot
    // counts too, unlike in std::filesystem, where ".hidden" is all stem.
    const Case cases[] = {
        {"/p/archive.tar.gz", "archive.tar.gz", "archive.tar", "gz"},
        {"/p/README", "README", "README", std::nullopt},
        {"/p/Rockets.txt", "Rockets.txt", "Rockets", "txt"},
        {"/p/trailing.", "trailing.", "trailing", ""},
        {"/p/.hidden", ".hidden", "", "hidden"},
    };
    for (const Case& c : cases) {
        const FilePath file(c.path);
        EXPECT_EQ(file.FileName(), c.name) << c.path;
        EXPECT_EQ(file.FileNameWithoutExtension(), c.withoutExtension) << c.path;
        EXPECT_EQ(file.Extension(), c.extension) << c.path;
    }
}

TEST(FilePath, SanitizeFileName) {
    struct Case {
        const char* text;
        const char* sanitized;
    };
    // Only the two slashes, and the zero byte tested below, are replaced; ":" and "?" stay as they
    // are.
    const Case cases[] = {
        {"My World", "My World"},
        {"a/b", "a_b"},
        {"a\\b", "a_b"},  // would become a folder once the path is normalised
        {"..", ".."},     // a valid character sequence; the name checks reject it
        {"R\u00f6cket: 1?", "R\u00f6cket: 1?"},
    };
    for (const Case& c : cases) EXPECT_EQ(FilePath::SanitizeFileName(c.text), c.sanitized) << c.text;
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "a".
    EXPECT_EQ(FilePath::SanitizeFileName(std::string("a\0b", 3)), "a_b");
}

TEST_F(FolderPathTest, GetFileCreatesTheFoldersOnTheWayButNotTheFile) {
    const FilePath file = root.GetFile("x/y/z.txt", true);
    EXPECT_TRUE(root.CloneAndExtend("x").FolderExists());
    EXPECT_TRUE(root.CloneAndExtend("x/y").FolderExists());
    EXPECT_FALSE(file.FileExists());
    EXPECT_FALSE(fs::exists(data.path() / "x" / "y" / "z.txt"));
    EXPECT_FALSE(root.GetFile("p/q.txt").GetFolder().FolderExists())
        << "the one-argument form creates nothing";
}

TEST_F(FolderPathTest, ReadingAndWritingText) {
    const FilePath file = root.GetFile("notes.txt");
    try {
        file.ReadText();
        // Reached only if nothing was thrown. FAIL() records the failure and returns without
        // throwing, so the handler below can't swallow it.
        FAIL() << "expected a failure";
    } catch (const FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "File " + file.ToString() + " does not exist!");
    }

    file.AppendText("one");
    EXPECT_EQ(file.ReadText(), "one") << "appending to a missing file writes exactly the text";
    file.AppendText("\ntwo");
    EXPECT_EQ(file.ReadText(), "one\ntwo");
    file.WriteText("replaced");
    EXPECT_EQ(file.ReadText(), "replaced");
    EXPECT_EQ(file.ReadTextAsync().get(), "replaced");
    // The same contents as raw bytes, without any decoding.
    EXPECT_EQ(file.ReadBytes(), (std::vector<std::uint8_t>{'r', 'e', 'p', 'l', 'a', 'c', 'e', 'd'}));

    EXPECT_THROW(root.GetFile("missing/notes.txt").WriteText("x"), fs::filesystem_error)
        << "the folder must exist";
    // The asynchronous read gives a different error for a missing file than ReadText() does above,
    // so callers can't handle both with a FileNotFoundError handler.
    EXPECT_THROW(root.GetFile("missing.txt").ReadTextAsync().get(), fs::filesystem_error);
    file.DeleteFile();
    EXPECT_FALSE(file.FileExists());
    file.DeleteFile();  // nothing to delete
}

TEST_F(FolderPathTest, ReadTextDecodesByteOrderMarks) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The mark at the start picks the decoding and is not part of the result. In "utf16le" the
    // bytes 68 00 E9 00 are U+0068 and U+00E9, which UTF-8 writes as 68 C3 A9. The pair D83D DE80
    // joins into one character, while D83D followed by "h" is half a pair and becomes the
    // replacement character U+FFFD. The explicit sizes are needed because the texts contain zero
    // bytes.
    const Case cases[] = {
        {"plain", "h\xC3\xA9", "h\xC3\xA9"},
        {"utf8-bom", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
        {"utf16le", std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
        {"utf16be", std::string("\xFE\xFF\0h\0\xE9", 6), "h\xC3\xA9"},
        {"utf16le-pair", std::string("\xFF\xFE\x3D\xD8\x80\xDE", 6), "\xF0\x9F\x9A\x80"},  // U+1F680
        {"utf16le-broken", std::string("\xFF\xFE\x3D\xD8h\0", 6), "\xEF\xBF\xBDh"},
    };
    for (const Case& c : cases) {
        const FilePath file = root.GetFile(std::string(c.name) + ".txt");
        // Relies on WriteText() storing the bytes as given, without adding a mark of its own.
        file.WriteText(c.bytes);
        EXPECT_EQ(file.ReadText(), c.text) << c.name;
    }
}

TEST_F(FolderPathTest, FileMoveOverwritesTheTarget) {
    const FilePath source = root.GetFile("a.txt");
    const FilePath target = root.GetFile("b.txt");
    source.WriteText("new");
    target.WriteText("old");
    source.Move(target);
    EXPECT_FALSE(source.FileExists());
    EXPECT_EQ(target.ReadText(), "new");
    EXPECT_EQ(source.ToString(), root.ToString() + "/a.txt") << "the value keeps its path";
}

TEST_F(FolderPathTest, FileMoveOnOneFileSystemRenamesTheFileItself) {
    const FilePath source = root.GetFile("a.txt");
    source.WriteText("kept");
    // A second name for the same file: only a rename leaves the target that very file.
    fs::create_hard_link(source.ToPathString(), root.GetFile("witness.txt").ToPathString());
    source.Move(root.GetFile("b.txt"));
    // True only if both names lead to the same file on disk; a copy with equal contents would be a
    // different file.
    EXPECT_TRUE(
        fs::equivalent(root.GetFile("witness.txt").ToPathString(), root.GetFile("b.txt").ToPathString()));
}

TEST_F(FolderPathTest, FileMoveAcrossFileSystemsCopiesAndDeletes) {
    // Shared memory is a file system of its own on most Linux machines.
    const fs::path other = fs::path("/dev/shm") / ("kestrel-move-" + std::to_string(::getpid()));
    std::error_code error;
    // The error code overload keeps a missing /dev/shm from throwing. A folder that already exists
    // also returns false and skips the test, so nothing that was there before is touched.
    if (!fs::create_directory(other, error) || error) GTEST_SKIP() << "no second file system here";
    const FilePath source = root.GetFile("a.txt");
    const FilePath target((other / "b.txt").string());
    source.WriteText("crossed");
    // The target exists beforehand, so the copying route has to overwrite just as a rename does.
    target.WriteText("old");
    source.Move(target);
    EXPECT_FALSE(source.FileExists());
    EXPECT_EQ(target.ReadText(), "crossed");
    // Lies outside the data folder, so the test has to remove it itself.
    fs::remove_all(other);
}

TEST_F(FolderPathTest, FileMoveOntoAFolderFailsAndKeepsTheFile) {
    const FilePath source = root.GetFile("a.txt");
    source.WriteText("kept");
    root.CloneAndExtend("taken").CreateFolder();
    // Makes the folder non-empty. The move must neither replace it nor delete the source after
    // failing.
    root.GetFile("taken/inside.txt").WriteText("x");
    EXPECT_THROW(source.Move(root.GetFile("taken")), fs::filesystem_error);
    EXPECT_EQ(source.ReadText(), "kept");
}

TEST_F(FolderPathTest, ContentsListFoldersThenFilesInNameOrder) {
    // Created out of name order, so a listing that merely followed the order of creation would not
    // pass.
    for (const char* folder : {"s2", "s1", "s1/inner", "s2/deep", "s2/deep/deeper"})
        root.CloneAndExtend(folder).CreateFolder();
    for (const char* file : {"f", "e.txt", "s1/a.txt", "s2/b.txt", "s2/deep/c.txt", "s2/deep/deeper/d.txt"})
        MakeFile(file);
    // A write interrupted by a crash leaves a hidden temporary; no listing shows it.
    MakeFile(".f.999999-0.kotmp");

    struct Case {
        const char* what;
        std::vector<std::string> listed;
        std::vector<std::string> expected;
    };
    // The three recursive rows describe one walk: taking the files out of "recursive" leaves the
    // order of "folders recursive", and taking the folders out leaves "files recursive". Within s2
    // its own file comes first, then s2/deep with everything below it, and only then s1.
    const Case cases[] = {
        {"contents", Relative(root.GetContents(), root), {"s1/", "s2/", "e.txt", "f"}},
        {"folders", Relative(root.GetFolders(), root), {"s1", "s2"}},
        {"files", Relative(root.GetFiles(), root), {"e.txt", "f"}},
        // This folder's files, then each sub-folder (last listed first) before its files.
        {"recursive",
         Relative(root.GetContentsRecursive(), root),
         {"e.txt", "f", "s2/", "s2/b.txt", "s2/deep/", "s2/deep/c.txt", "s2/deep/deeper/",
          "s2/deep/deeper/d.txt", "s1/", "s1/a.txt", "s1/inner/"}},
        {"folders recursive",
         Relative(root.GetFolders(true), root),
         {"s2", "s2/deep", "s2/deep/deeper", "s1", "s1/inner"}},
        {"files recursive",
         Relative(root.GetFiles(true), root),
         {"e.txt", "f", "s2/b.txt", "s2/deep/c.txt", "s2/deep/deeper/d.txt", "s1/a.txt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.listed, c.expected) << c.what;
}

TEST_F(FolderPathTest, SequencesReadTheFolderWhenIteratedAndAgainEachTime) {
    // Nothing is read yet, so files made later still show up. The sequence holds no list of its
    // own, and a second walk can give a different result.
    const LazySequence<FilePath> files = root.GetFiles();
    MakeFile("late.txt");  // after the sequence was made
    EXPECT_EQ(Relative(files, root), std::vector<std::string>{"late.txt"});
    MakeFile("later.txt");
    EXPECT_EQ(Relative(files, root), (std::vector<std::string>{"late.txt", "later.txt"}));

    const FolderPath missing = root.CloneAndExtend("missing");
    const LazySequence<FolderPath::Entry> contents = missing.GetContents();  // making it reads nothing
    // The folder is opened in begin(), so that is where a missing folder is reported, not in
    // GetContents().
    EXPECT_THROW(contents.begin(), fs::filesystem_error);
}

TEST_F(FolderPathTest, CreateAndDeleteFolders) {
    const FolderPath folder = root.CloneAndExtend("a/b/c");
    // Creates "a" and "a/b" on the way and returns the same object, which allows a call right
    // after building the path.
    EXPECT_EQ(&folder.CreateFolder(), &folder);
    EXPECT_TRUE(folder.FolderExists());
    MakeFile("a/b/c/file.txt");
    const FolderPath a = root.CloneAndExtend("a");
    // Deletes the whole tree, including the file in a/b/c.
    a.DeleteFolder();
    EXPECT_FALSE(a.FolderExists());
    a.DeleteFolder();  // nothing to delete
}

}  // namespace
}  // namespace Tavo
