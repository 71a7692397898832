#include "src/mods/CustomAssetLoader.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/mods/JsonFileHelpers.h"
#include "src/mods/ModListElement.h"
#include "src/mods/ModsMenu.h"
#include "src/mods/ModsSettings.h"
#include "src/mods/PackData.h"
#include "src/mods/TexturePackRecords.h"
#include "src/mods/TextureFileConverter.h"
#include "src/parts/PartsLoader.h"
#include "src/ui/menus/MenuGenerator.h"

#include "engine/core/Log.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExample = "Example";
constexpr std::string_view kTextures = "Textures";
constexpr std::string_view kPackInfo = "pack_info.txt";
constexpr std::string_view kKindFolders[] = {"Color Textures", "Shadow Textures", "Shape Textures"};

// The file's text on a worker thread; a file past the size bound fails there like a broken one.
std::future<std::string> ReadPackFileAsync(const FilePath& file) {
    return std::async(std::launch::async, [file] {
        const std::uintmax_t size = fs::file_size(file.ToPathString());
        if (size > CustomAssetLoader::kMaxPackFileBytes)
            throw std::runtime_error(file.FileName() + " is larger than 1 MiB");
        return file.ReadText();
    });
}

// What a routine awaits for a worker's text: the scheduler polls it, so the routine resumes on the main
// thread.
bool IsReady(const std::future<std::string>& text) {
    return text.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

engine::Until Ready(const std::future<std::string>& text) {
    return engine::Until{[&text] { return IsReady(text); }};
}

// Record files read ahead of the one being handled, so a pack of many small records doesn't wait a frame
// for each; at most this many texts (each within the size bound) are held at once.
constexpr std::size_t kReadAhead = 16;

void AppendReport(std::string_view line) {
    CustomAssetLoader::report.append(line);
    CustomAssetLoader::report.push_back('\n');
}

void AppendReport(std::string_view line, const std::exception& error) {
    AppendReport(line);
    AppendReport(error.what());
}

PartsLoader& Loader() {
    PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) throw std::runtime_error("The parts loader is not there to take texture packs");
    return *loader;
}

template <class T>
void AddTexture(std::map<std::string, std::shared_ptr<const T>>& table, std::shared_ptr<const T> texture) {
    const std::string name = texture->name;
    if (!table.emplace(name, std::move(texture)).second)
        throw std::runtime_error("A texture named \"" + name + "\" is already loaded");
}

// True where an entry is a link, or anything but a real folder: never deleted through, never written into.
bool IsRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

// A link in a pack is never followed: converting would move files out of, and delete folders in, a place
// that is not the pack's, and loading would read records from there. Reported, and true, for one.
bool SkippedLink(const FolderPath& folder, std::string_view what, const std::string& id) {
    if (IsRealFolder(folder.ToPathString())) return false;
    AppendReport("Skipped " + std::string(what) + " " + folder.FolderName() + " of " + id +
                 " pack: it is not a real folder");
    return true;
}

// Reads every record file of one kind folder, in listing order, into `table`. A broken record fails alone,
// with two report lines.
template <class T>
engine::Routine LoadRecords(FolderPath folder, std::string id, const PackSerializer& serializer,
                            std::map<std::string, std::shared_ptr<const T>>& table) {
    if (SkippedLink(folder, "folder", id)) co_return;
    std::vector<FilePath> files;
    std::deque<std::future<std::string>> reads;
    std::size_t started = 0;
    // A routine's own exceptions never reach the one awaiting it, so a folder that can't be listed or read
    // ends the texture packs here.
    const auto fail = [&id](const std::exception& e) {
        CustomAssetLoader::texturePackFailure = std::current_exception();
        AppendReport("Failed to load texture pack " + id + ":", e);
    };
    try {
        for (const FilePath& file : folder.GetFiles()) files.push_back(file);
    } catch (const std::exception& e) {
        fail(e);
        co_return;
    }
    for (const FilePath& file : files) {
        try {
            while (started < files.size() && reads.size() < kReadAhead)
                reads.push_back(ReadPackFileAsync(files[started++]));
        } catch (const std::exception& e) {
            fail(e);
            co_return;
        }
        std::future<std::string> text = std::move(reads.front());
        reads.pop_front();
        if (!IsReady(text)) co_await Ready(text);
        try {
            const JsonDocument document = JsonDocument::Parse(text.get());
            auto texture = std::make_shared<T>();
            JsonFileHelpers::Populate(document.Root(), *texture, &serializer);
            AddTexture<T>(table, std::move(texture));
        } catch (const std::exception& e) {
            AppendReport("Failed to load " + file.FileNameWithoutExtension() + " texture in " + id + " pack:",
                         e);
        }
    }
}

// The row of a pack that says nothing about itself.
ModListElement::EntryData DefaultRow(const std::string& id) {
    ModListElement::EntryData row;
    row.kind = ModListElement::Kind::TexturesPack;
    row.id = id;
    row.displayName = id;
    row.author = "Unknown Author";
    row.description = "No description";
    row.version = "1.0";
    return row;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Our own folder goes with all it holds; a link or file in its place goes alone, never what it points to.
void RemoveExample(const fs::path& path) {
    if (IsRealFolder(path))
        fs::remove_all(path);
    else if (Exists(path))
        fs::remove(path);
}

// Moves the icon that an older pack keeps in its root into "Textures". Only a plain file name is moved; a
// missing, refused or unreadable icon is reported and left where it is: the pack converts all the same.
engine::Routine MoveLegacyIcon(FolderPath pack, std::string id) {
    const FilePath info = pack.GetFile(kPackInfo);
    if (!info.FileExists()) co_return;
    std::future<std::string> text = ReadPackFileAsync(info);
    co_await Ready(text);
    std::string icon;
    try {
        const JsonDocument document = JsonDocument::Parse(text.get());
        const std::optional<JsonNode> value = document.Root().Find("Icon");
        if (!value || value->IsNull()) co_return;
        icon = value->AsString();
    } catch (const std::exception& e) {
        // Loading the pack reads the file again and reports it then.
        engine::Log::Error("Can't read " + info.ToPathString() + ": " + e.what());
        co_return;
    }
    if (icon.find_first_not_of(" \t\r\n") == std::string::npos) co_return;
    try {
        if (!TextureFileConverter::IsPlainFileName(icon))
            throw std::runtime_error("Icon \"" + icon + "\" is not a plain file name");
        const FilePath from = pack.GetFile(icon);
        if (!from.FileExists()) throw std::runtime_error("Can't find " + icon + " icon");
        from.Move(pack.CloneAndExtend(kTextures).GetFile(icon));
    } catch (const std::exception& e) {
        AppendReport("Failed to move the icon of " + id + " pack:", e);
    }
}

}  // namespace

engine::Routine CustomAssetLoader::LoadTexturePacks() {
    if (!RemoteConfig::GetBool("Custom_Skins", false) || texturePacksDone) co_return;
    texturePacksDone = true;
    texturePackFailure = nullptr;

    std::vector<FolderPath> packs;
    try {
        const FolderPath folder = GetCustomAssetsFolder().Extend("Texture Packs");
        folder.CreateFolder();
        shadowTextures = GameIcons::GetNamedFiles_Dictionary<ShadowTexture>("");
        try {
            WriteExamplePack(folder);
        } catch (const std::exception& e) {
            // The player's own packs don't depend on the example.
            AppendReport("Failed to write the example texture pack:", e);
        }
        // Listed before any pack is converted, so the listing is not read while it changes.
        for (const FolderPath& pack : folder.GetFolders())
            if (pack.FolderName() != kExample) packs.push_back(pack);
    } catch (const std::exception& e) {
        AppendReport("Failed to load texture packs:", e);
        co_return;
    }
    for (const FolderPath& pack : packs) {
        co_await LoadTexturePack(pack);
        if (texturePackFailure) co_return;
    }
}

engine::Routine CustomAssetLoader::LoadTexturePack(FolderPath pack) {
    const std::string id = pack.FolderName();
    bool current = false;
    co_await ConvertLegacyPack(pack, current);
    try {
        if (texturePackFailure) std::rethrow_exception(texturePackFailure);
    } catch (const std::exception& e) {
        AppendReport("Failed to load texture pack " + id + ":", e);
        co_return;
    }
    if (!current) co_return;

    try {
        ModsSettings* settings = ModsSettings::main();
        currentPackFolder = pack;

        ModListElement::EntryData row = DefaultRow(id);
        const FilePath info = pack.GetFile(kPackInfo);
        if (info.FileExists()) {
            std::future<std::string> text = ReadPackFileAsync(info);
            co_await Ready(text);
            try {
                const JsonDocument document = JsonDocument::Parse(text.get());
                PackData data;
                JsonFileHelpers::Populate(document.Root(), data, &packSerializer);
                row.displayName = data.DisplayName;
                row.version = data.Version;
                row.description = data.Description;
                row.author = data.Author;
                row.icon = data.Icon;
            } catch (const std::exception& e) {
                row = DefaultRow(id);
                AppendReport("Failed to load texture pack info file: " + id);
                engine::Log::Exception(e);
            }
        }
        ModsMenu::AddElement(row);
        if (settings && !settings->FlagsOf(ModListElement::Kind::TexturesPack)[id]) co_return;

        for (std::string_view kind : kKindFolders) pack.CloneAndExtend(kind).CreateFolder();
        PartsLoader& loader = Loader();
        co_await LoadRecords<ColorTexture>(pack.CloneAndExtend("Color Textures"), id, packSerializer,
                                           loader.colorTextures);
        if (texturePackFailure) co_return;
        // Shadows before shapes, so a shape names a shadow of its own pack.
        co_await LoadRecords<ShadowTexture>(pack.CloneAndExtend("Shadow Textures"), id, shadowSerializer,
                                            shadowTextures);
        if (texturePackFailure) co_return;
        co_await LoadRecords<ShapeTexture>(pack.CloneAndExtend("Shape Textures"), id, packSerializer,
                                           loader.shapeTextures);
    } catch (const std::exception& e) {
        texturePackFailure = std::current_exception();
        AppendReport("Failed to load texture pack " + id + ":", e);
    }
}

engine::Routine CustomAssetLoader::ConvertLegacyPack(FolderPath pack, bool& current) {
    current = false;
    if (pack.CloneAndExtend(kTextures).FolderExists()) {
        current = true;
        co_return;
    }
    if (!legacyAnswer) {
        MenuAwaitable<bool> answer = MenuGenerator::AskAsync(
            CloseMode::Current,
            [] {
                return std::string(
                    "Game detected lagacy formatted pack. Do you want to convert it to new format? If not, "
                    "you "
                    "will not be able to use this pack");
            },
            [] { return std::string("Update"); }, [] { return std::string("Cancel"); });
        if (!answer.IsCompleted()) co_await answer;
        legacyAnswer = answer.GetResult();
    }
    if (!*legacyAnswer) {
        engine::Log::Info("Legacy pack update cancelled");
        co_return;
    }
    engine::Log::Info("Updating legacy pack");
    try {
        const FolderPath images = pack.CloneAndExtend(kTextures);
        images.CreateFolder();
        for (std::string_view kind : kKindFolders) {
            const FolderPath kindFolder = pack.CloneAndExtend(kind);
            // A linked one is reported when the pack is loaded.
            if (!kindFolder.FolderExists() || !IsRealFolder(kindFolder.ToPathString())) continue;
            // Listed first: moving changes the folder being listed.
            std::vector<FolderPath> textures;
            for (const FolderPath& texture : kindFolder.GetFolders()) textures.push_back(texture);
            for (const FolderPath& texture : textures)
                if (!SkippedLink(texture, "texture folder", pack.FolderName()))
                    MoveLegacyTextureFolder(texture, kindFolder, images);
        }
    } catch (...) {
        texturePackFailure = std::current_exception();
        co_return;
    }
    co_await MoveLegacyIcon(pack, pack.FolderName());
    current = true;
}

void CustomAssetLoader::MoveLegacyTextureFolder(const FolderPath& textureFolder, const FolderPath& kindFolder,
                                                const FolderPath& imagesFolder) {
    std::vector<FilePath> files;
    for (const FilePath& file : textureFolder.GetFiles()) files.push_back(file);
    for (const FilePath& file : files) {
        if (file.Extension() == "txt" && file.FileName() == "config.txt")
            file.Move(kindFolder.GetFile(textureFolder.FolderName() + ".txt"));
        else
            file.Move(imagesFolder.GetFile(file.FileName()));
    }
    textureFolder.DeleteFolder();
}

void CustomAssetLoader::WriteExamplePack(const FolderPath& texturePacksFolder) {
    const FolderPath example = texturePacksFolder.CloneAndExtend(kExample);
    const fs::path path = example.ToPathString();
    if (IsRealFolder(path) && Exists(path / kTextures)) return;
    RemoveExample(path);
    try {
        WriteExampleFiles(example);
    } catch (...) {
        // A half-written example would be taken as whole by every later run.
        try {
            RemoveExample(path);
        } catch (const std::exception& e) {
            engine::Log::Error("Can't remove the half-written example texture pack: " +
                               std::string(e.what()));
        }
        throw;
    }
}

void CustomAssetLoader::WriteExampleFiles(const FolderPath& example) {
    example.CreateFolder();
    for (std::string_view kind : kKindFolders) example.CloneAndExtend(kind).CreateFolder();
    currentPackFolder = example;

    const PartsLoader& loader = Loader();
    for (const auto& [name, texture] : loader.colorTextures)
        if (texture)
            JsonFileHelpers::SerializeToFile(packSerializer,
                                             example.GetFile("Color Textures/" + name + ".txt"), *texture);
    for (const auto& [name, texture] : loader.shapeTextures)
        if (texture)
            JsonFileHelpers::SerializeToFile(packSerializer,
                                             example.GetFile("Shape Textures/" + name + ".txt"), *texture);
    for (const auto& [name, shadow] : shadowTextures)
        if (shadow)
            JsonFileHelpers::SerializeToFile(shadowSerializer,
                                             example.GetFile("Shadow Textures/" + name + ".txt"), *shadow);
    JsonFileHelpers::SerializeToFile(packSerializer, example.GetFile(kPackInfo), PackData::CreateExample());
}

}  // namespace Tavo
