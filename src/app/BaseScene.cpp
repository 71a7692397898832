#include "src/app/BaseScene.h"

#include "src/app/BaseInitializer.h"
#include "src/app/FrameEndActions.h"
#include "src/app/LoadingOverlay.h"
#include "src/app/MainThreadQueue.h"
#include "src/app/MobileServicesStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/Ticker.h"
#include "src/app/VideoSettings.h"
#include "src/app/services/ABTests.h"
#include "src/app/services/RemoteConfig.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/audio/AudioSettings.h"
#include "src/audio/SoundClips.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/foundation/io/LogFileRecorder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tavo {
namespace {

// Frame-end work of the shell runs after every other component's, so an action queued from another
// component's frame-end step still runs in this frame.
constexpr int kAfterOtherFrameEnds = 1000;

std::shared_ptr<const SoundEffect> Effect(std::string_view clip, float volume) {
    auto effect = std::make_shared<SoundEffect>();
    Sound sound;
    sound.clip = SoundClips::Load(clip);
    sound.volume = volume;
    effect->sounds.push_back(sound);
    return effect;
}

std::vector<BaseScene::Addition>& Additions() {
    static std::vector<BaseScene::Addition> additions;
    return additions;
}

BaseScene::WorldBaseFactory& Factory() {
    static BaseScene::WorldBaseFactory factory;
    return factory;
}

}  // namespace

void BaseScene::AddToBuild(Addition addition) {
    Additions().push_back(std::move(addition));
}

void BaseScene::SetWorldBaseFactory(WorldBaseFactory factory) {
    Factory() = std::move(factory);
}

void BaseScene::ClearAdditions() {
    Additions().clear();
    Factory() = nullptr;
}

void BaseScene::Build(engine::Scene& scene) {
    engine::TypeRegistry::SetExecutionOrder<FrameEndActions>(kAfterOtherFrameEnds);
    engine::TypeRegistry::SetExecutionOrder<Ticker>(kAfterOtherFrameEnds);

    // First, so that it records the start-up of everything else.
    engine::SceneObject::Create("Log File", nullptr, &scene)->AddComponent<LogFileRecorder>();

    // Made before the mobile-services check, so it is torn down after it: the check's worker writes here.
    auto* mainThread = engine::SceneObject::Create("Main Thread", nullptr, &scene);
    mainThread->AddComponent<MainThreadQueue>();
    mainThread->AddComponent<FrameEndActions>();
    mainThread->AddComponent<Ticker>();

    auto* settings = engine::SceneObject::Create("Settings", nullptr, &scene);
    settings->AddComponent<VideoSettings>();
    settings->AddComponent<AudioSettings>();

    auto* sound = engine::SceneObject::Create("Sound Player", nullptr, &scene)->AddComponent<SoundPlayer>();
    sound->clickSound = Effect("Click", 0.8f);
    sound->pickupSound = Effect("Pickup", 0.8f);
    sound->dropSound = Effect("Drop", 0.8f);
    sound->denySound = Effect("Deny", 0.7f);

    auto* loaderObject = engine::SceneObject::Create("Scene Loader", nullptr, &scene);
    auto* loader = loaderObject->AddComponent<SceneLoader>();
    loader->loadingScreen = std::make_shared<LoadingOverlay>(loaderObject->transform());

    auto* worldBaseObject = engine::SceneObject::Create("World Base", nullptr, &scene);
    WorldBaseManager* worldBase =
        Factory() ? Factory()(*worldBaseObject) : worldBaseObject->AddComponent<WorldBaseManager>();

    engine::SceneObject::Create("Mobile Services", nullptr, &scene)
        ->AddComponent<MobileServicesStartup>()
        ->logs = true;
    // The remote config subscribes to the services check, and the A/B tests to the remote config.
    auto* remoteConfig = engine::SceneObject::Create("Remote Config", nullptr, &scene);
    remoteConfig->AddComponent<RemoteConfig>();
    remoteConfig->AddComponent<ABTests>();

    // The managers of the layers above the shell (translations, input, screens...) come in as additions.
    auto* initializer =
        engine::SceneObject::Create("Base Initializer", nullptr, &scene)->AddComponent<BaseInitializer>();
    initializer->sceneLoader = loader;
    initializer->worldBase = worldBase;
    initializer->sound = sound;

    // Created inside the scene's creation batch, so the initializer sees what they set before it runs.
    for (const Addition& addition : Additions()) addition(scene, *initializer);
}

}  // namespace Tavo
