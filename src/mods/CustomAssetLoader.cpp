#include "src/mods/CustomAssetLoader.h"

#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/mods/AssetBundlePack.h"
#include "src/ui/menus/MessageMenu.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// At most `limit` bytes of the file; a longer file throws, so a huge one is never read whole.
std::string ReadBounded(const std::string& path, std::size_t limit) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) throw std::runtime_error("Can't open " + path);
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw std::runtime_error("Can't read " + path);
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit)
        throw std::runtime_error("The pack file is larger than " + std::to_string(limit) + " bytes");
    return text;
}

// Runs on a worker: none for a file that can't be read or isn't a pack, with the reason in the log.
std::optional<AssetBundlePack> ReadPack(const std::string& path) noexcept {
    try {
        return AssetBundlePack::Read(ReadBounded(path, AssetBundlePack::kMaxFileBytes));
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Error("Reading the pack file " + path + " failed");
    }
    return std::nullopt;
}

// The pack file read and parsed off the main thread; the main thread picks up the result once it is there.
engine::Routine ReadPackOnWorker(std::string path, std::optional<AssetBundlePack>& out) {
    std::future<std::optional<AssetBundlePack>> pending = std::async(std::launch::async, ReadPack, path);
    co_await engine::Until(
        [&pending] { return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    out = pending.get();
}

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "Unknown error";
}

}  // namespace

engine::Routine CustomAssetLoader::LoadAll() {
    // A step that fails as a whole (a folder that can't be read) ends the load, reported, so the mods window
    // still opens for what was registered before.
    std::exception_ptr failure;
    co_await engine::Catching{LoadPartPacks(), failure};
    if (!failure) co_await engine::Catching{LoadTexturePacks(), failure};
    if (failure) {
        const std::string message = MessageOf(failure);
        engine::Log::Error("Loading custom assets failed: " + message);
        report += "Failed to load custom assets\n" + message + "\n";
    }
    if (!report.empty()) MessageMenu::ReportSink(report, [] {});
    loadingFinished = true;
}

engine::Routine CustomAssetLoader::LoadPartPacks() {
    if (!RemoteConfig::GetBool("Custom_Parts", false) || partPacksDone) co_return;
    partPacksDone = true;

    co_await engine::NextFrame{};

    FolderPath folder = GetCustomAssetsFolder().Extend("Parts");
    folder.CreateFolder();
    std::vector<FilePath> files;
    for (FilePath file : folder.GetFiles()) files.push_back(std::move(file));
    for (const FilePath& file : files) {
        std::optional<AssetBundlePack> pack;
        co_await ReadPackOnWorker(file.ToPathString(), pack);
        // This engine has no asset bundles: `Data` is always none, so every pack that reads stops here,
        // before it gets a row or reaches the tables.
        const std::string failureText =
            pack ? "Pack doesn't support current runtime platform" : "Can't deserialize pack file";
        report += "Failed to load asset pack: " + file.ToPathString() + "\n" + failureText + "\n";
    }
}

FolderPath CustomAssetLoader::GetCustomAssetsFolder() {
    FolderPath folder = FileLocations::GetBaseFolder().Extend("Custom Assets");
    folder.CreateFolder();
    return folder;
}

}  // namespace Tavo
