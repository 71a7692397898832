#include "src/mods/CustomAssetLoader.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/mods/AssetBundlePack.h"
#include "src/ui/menus/MessageMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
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

}  // namespace

engine::Routine CustomAssetLoader::LoadAll() {
    // The parts loader starts this while the base scene is built; the first game scene then puts up its own
    // screen stack, which would drop a question asked before it. So the load waits for that scene.
    co_await engine::Until([] {
        const SceneLoader* loader = Base::sceneLoader.Get();
        if (!loader) return true;
        engine::Engine* engine = engine::Engine::main();
        const engine::Scene* active = engine ? engine->scenes().activeScene() : nullptr;
        return !loader->isLoading && active && active != loader->sceneObject()->scene();
    });
    // Neither step lets a failure escape (a folder that can't be read is reported by the step), and a
    // routine's exception would end only that step: the load always finishes, so the mods window opens.
    co_await LoadPartPacks();
    co_await LoadTexturePacks();
    if (!report.empty()) MessageMenu::ReportSink(report, [] {});
    loadingFinished = true;
}

engine::Routine CustomAssetLoader::LoadPartPacks() {
    if (!RemoteConfig::GetBool("Custom_Parts", false) || partPacksDone) co_return;
    partPacksDone = true;

    co_await engine::NextFrame{};

    std::vector<FilePath> files;
    try {
        FolderPath folder = GetCustomAssetsFolder().Extend("Parts");
        folder.CreateFolder();
        for (FilePath file : folder.GetFiles()) files.push_back(std::move(file));
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        report += std::string("Failed to load asset packs:\n") + e.what() + "\n";
        co_return;
    }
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
