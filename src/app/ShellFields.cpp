/*
 * Fills the engine's field registry with the names of the shell's types' members and of a few
 * enumerations' values, each tied to a C++ member pointer or value. Register is the way in: it
 * runs its body once, starts with the engine's own interface fields, then goes through the
 * enumerations, the components and the two helper functions. The string keys are a contract with
 * whatever refers to them by name, so a member renamed in C++ should keep its old key unless that
 * data changes with it.
 */
#include "src/app/ShellFields.h"

#include "src/app/BlurCapture.h"
#include "src/app/BlurSourceBinder.h"
#include "src/app/CameraSpinner.h"
#include "src/app/CommunityLinks.h"
#include "src/app/DeactivateOnAwake.h"
#include "src/app/FitToParent.h"
#include "src/app/GameIcons.h"
#include "src/app/GradientFlash.h"
#include "src/app/MenuScaler.h"
#include "src/app/PlatformObjects.h"
#include "src/app/PlatformSpecific.h"
#include "src/app/PlatformType.h"
#include "src/app/SafeAreaFitter.h"
#include "src/app/ShootingStar.h"
#include "src/app/ShootingStarSpawner.h"
#include "src/app/UiCameraFov.h"
#include "src/app/UiRotator.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/audio/MusicPlayer.h"
#include "engine/audio/AudioSource.h"
#include "src/audio/Sound.h"
#include "src/audio/SoundEffect.h"

#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFields.h"

#include <string>
#include <vector>

namespace Tavo {
namespace {

// Registers the two nested icon groups first and then the type that owns them. A new icon needs
// both a member in its group and a line here; with the member alone it has no key.
void RegisterIcons() {
    using Buttons = GameIcons::ButtonIcons;
    // Each key repeats its member's spelling exactly, including the odd mix in exit_Resume, and
    // the same holds for the other registrations in these functions. The compiler checks the
    // member pointer but not the string, so a typing slip in a key still builds.
    engine::FieldRegistry::Register<Buttons>()
        .Field("newRocket", &Buttons::newRocket)
        .Field("save", &Buttons::save)
        .Field("load", &Buttons::load)
        .Field("exit", &Buttons::exit)
        .Field("resume", &Buttons::resume)
        .Field("exit_Resume", &Buttons::exit_Resume)
        .Field("settings", &Buttons::settings)
        .Field("moveRocket", &Buttons::moveRocket)
        .Field("clear", &Buttons::clear)
        .Field("videoTutorials", &Buttons::videoTutorials)
        .Field("exampleRockets", &Buttons::exampleRockets)
        .Field("shareRocket", &Buttons::shareRocket)
        .Field("cheats", &Buttons::cheats)
        .Field("revert", &Buttons::revert)
        .Field("recover", &Buttons::recover)
        .Field("destroy", &Buttons::destroy)
        .Field("collectRock", &Buttons::collectRock)
        .Field("removeFlag", &Buttons::removeFlag);
    using Challenges = GameIcons::ChallengeIcons;
    // firstFlight is the one key in this group without the icon_ prefix, so the keys cannot be put
    // together from a pattern.
    engine::FieldRegistry::Register<Challenges>()
        .Field("firstFlight", &Challenges::firstFlight)
        .Field("icon_10Km", &Challenges::icon_10Km)
        .Field("icon_30Km", &Challenges::icon_30Km)
        .Field("icon_50Km", &Challenges::icon_50Km)
        .Field("icon_100Km", &Challenges::icon_100Km)
        .Field("icon_Downrange", &Challenges::icon_Downrange)
        .Field("icon_Reach_Orbit", &Challenges::icon_Reach_Orbit)
        .Field("icon_Orbit_High", &Challenges::icon_Orbit_High)
        .Field("icon_Capture", &Challenges::icon_Capture)
        .Field("icon_Crash", &Challenges::icon_Crash)
        .Field("icon_UnmannedLanding", &Challenges::icon_UnmannedLanding)
        .Field("icon_MannedLanding", &Challenges::icon_MannedLanding)
        .Field("icon_Tour", &Challenges::icon_Tour);
    engine::FieldRegistry::Register<GameIcons>()
        .Field("buttonIcons", &GameIcons::buttonIcons)
        .Field("challengeIcons", &GameIcons::challengeIcons);
}

// Sound effects are data records ("*.record.json") that part modules name.
void RegisterSoundEffects() {
    engine::FieldRegistry::Register<Sound>()
        .Field("clip", &Sound::clip)
        .Field("volume", &Sound::volume)
        .Field("pitch", &Sound::pitch)
        .Field("delay", &Sound::delay)
        .Field("range", &Sound::range);
    engine::FieldRegistry::Register<SoundEffect>().Field("sounds", &SoundEffect::sounds);
    engine::FieldRegistry::Register<MusicPlayer>().Field("source", &MusicPlayer::source);
}

}  // namespace

// Can be called from several places: the first call does the work and later ones return at the
// flag.
void ShellFields::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work and not after it, so a call that comes back here during the
    // registrations returns at once instead of starting them again. It also means that a
    // registration that throws is not tried a second time.
    done = true;

    // Pictures load as sprites there.
    engine::UIFields::Register();

    // The names are the ones PlatformName returns, so a platform is spelled the same here and at
    // the end of a scene name. A platform added to the enumeration needs a pair here too.
    engine::FieldRegistry::Enum<PlatformType>({{"Mobile", PlatformType::Mobile}, {"PC", PlatformType::PC}});
    // The two area enumerations share their numbers but not their names: "Left" here and "Bottom"
    // below both stand for 2, the strip before the safe area. Each therefore has its own table,
    // and a change to the numbering must also be made in the fitter's switch, which works on the
    // bare number.
    engine::FieldRegistry::Enum<SafeAreaFitter::HorizontalArea>(
        {{"Center", SafeAreaFitter::HorizontalArea::Center},
         {"Full", SafeAreaFitter::HorizontalArea::Full},
         {"Left", SafeAreaFitter::HorizontalArea::Left},
         {"Right", SafeAreaFitter::HorizontalArea::Right}});
    engine::FieldRegistry::Enum<SafeAreaFitter::VerticalArea>(
        {{"Center", SafeAreaFitter::VerticalArea::Center},
         {"Full", SafeAreaFitter::VerticalArea::Full},
         {"Bottom", SafeAreaFitter::VerticalArea::Bottom},
         {"Top", SafeAreaFitter::VerticalArea::Top}});

    // Screen fitting.
    engine::FieldRegistry::Register<MenuScaler>()
        .Field("scaler", &MenuScaler::scaler)
        .Field("canvasRenderer", &MenuScaler::canvasRenderer)
        .Field("minOpacity", &MenuScaler::minOpacity)
        .Field("maxOpacity", &MenuScaler::maxOpacity);
    // Only the two area choices are offered. The rectangle and the last applied values are the
    // component's private state, which it fills by itself while running.
    engine::FieldRegistry::Register<SafeAreaFitter>()
        .Field("horizontal", &SafeAreaFitter::horizontal)
        .Field("vertical", &SafeAreaFitter::vertical);
    // Keys belong to their type, so horizontal and vertical can appear both here and in the fitter
    // above without a clash, as speed does in several types below.
    engine::FieldRegistry::Register<FitToParent>()
        .Field("maxScale", &FitToParent::maxScale)
        .Field("horizontalPadding", &FitToParent::horizontalPadding)
        .Field("horizontal", &FitToParent::horizontal)
        .Field("vertical", &FitToParent::vertical);
    engine::FieldRegistry::Register<UiCameraFov>()
        .Field("canvas", &UiCameraFov::canvas)
        .Field("output", &UiCameraFov::output);

    // Cameras, so that a background template can hold the camera its spinner turns.
    engine::FieldRegistry::Register<Cameras::CameraManager>();
    // Registered without fields, like the camera manager above: the type becomes known to the
    // registry, but no member of it can be set by name.
    engine::FieldRegistry::Register<Cameras::ActiveCameraManager>();

    // Menu background.
    engine::FieldRegistry::Register<ShootingStar>().Field("speed", &ShootingStar::speed);
    engine::FieldRegistry::Register<ShootingStarSpawner>()
        .Field("starTemplate", &ShootingStarSpawner::starTemplate)
        .Field("left", &ShootingStarSpawner::left)
        .Field("right", &ShootingStarSpawner::right)
        .Field("top", &ShootingStarSpawner::top)
        .Field("bottom", &ShootingStarSpawner::bottom)
        .Field("minTime", &ShootingStarSpawner::minTime)
        .Field("maxTime", &ShootingStarSpawner::maxTime);
    engine::FieldRegistry::Register<CameraSpinner>()
        .Field("cameraManager", &CameraSpinner::cameraManager)
        .Field("speed", &CameraSpinner::speed);
    engine::FieldRegistry::Register<UiRotator>().Field("speed", &UiRotator::speed);
    // The one type here that registers methods as well as fields, so the names of RunForwards and
    // RunBackwards are part of the contract too and must survive a rename in C++.
    engine::FieldRegistry::Register<GradientFlash>()
        .Field("image", &GradientFlash::image)
        .Field("color", &GradientFlash::color)
        .Field("animationTime", &GradientFlash::animationTime)
        .Method("RunForwards", &GradientFlash::RunForwards)
        .Method("RunBackwards", &GradientFlash::RunBackwards);
    engine::FieldRegistry::Register<DeactivateOnAwake>().Field("a", &DeactivateOnAwake::a);

    // The two helpers have no guard of their own; they run once because they are called only from
    // here, behind the flag.
    RegisterIcons();
    RegisterSoundEffects();
    engine::FieldRegistry::Register<CommunityLinks>()
        .Field("websiteButton", &CommunityLinks::websiteButton)
        .Field("communityButton", &CommunityLinks::communityButton);

    // Platform objects and the blur source.
    engine::FieldRegistry::Register<PlatformSpecific>()
        .Field("platformType", &PlatformSpecific::platformType)
        .Field("affiliatedGameObject", &PlatformSpecific::affiliatedGameObject);
    // The list holds PlatformSpecific entries, whose own keys are registered just above. With
    // kPlatform set to Mobile, an entry marked "PC" has its objects switched off, while one that
    // keeps the struct's default type, Mobile, has them switched on.
    engine::FieldRegistry::Register<PlatformObjects>().Field("allPlatformSpecific",
                                                             &PlatformObjects::allPlatformSpecific);
    // Another type with no fields: it is registered for its own sake, and nothing in it is set by
    // name.
    engine::FieldRegistry::Register<BlurCapture>();
    engine::FieldRegistry::Register<BlurSourceBinder>().Field("source", &BlurSourceBinder::source);
}

}  // namespace Tavo
