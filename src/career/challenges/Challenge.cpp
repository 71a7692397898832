#include "src/career/challenges/Challenge.h"

#include "src/career/challenges/DownrangeStep.h"
#include "src/career/challenges/HeightStep.h"
#include "src/career/challenges/LandStep.h"
#include "src/career/challenges/LandmarksStep.h"
#include "src/career/challenges/MultiStep.h"
#include "src/career/challenges/OrbitStep.h"
#include "src/career/challenges/ValueStep.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/parts/Units.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <cmath>
#include <algorithm>
#include <utility>

namespace Tavo {

namespace {

engine::Ref<Planet> FindPlanet(std::string_view codeName) {
    if (!Base::planetLoader) return {};
    const engine::Ref<Planet>* planet = Base::planetLoader->planets.Find(std::string(codeName));
    return planet ? *planet : engine::Ref<Planet>();
}

using TextKey = TranslationField& (Tavo_Translation::*)();

std::function<std::string()> Text(TextKey key) {
    return [key] { return (TranslationState::current().*key)().ToText(); };
}

template <class Step>
std::shared_ptr<Step> On(engine::Ref<Planet> planet) {
    auto step = std::make_shared<Step>();
    step->planet = std::move(planet);
    return step;
}

constexpr float kTitleSizeFallback = 50.0f;  // for a row without a label of its own

void SetRowText(engine::Transform* child, const std::string& text) {
    if (!child) return;
    if (auto* adapter = child->GetComponent<TextAdapter>())
        adapter->SetText(text);
    else if (auto* label = child->GetComponent<engine::TextLabel>())
        label->SetText(text);
}

engine::Transform* Child(const engine::Transform* parent, std::size_t index) {
    return parent && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

}  // namespace

Challenge::Challenge(int displayPriority, std::string id, engine::Ref<Planet> owner,
                     std::shared_ptr<const engine::Sprite> icon, std::function<std::string()> title,
                     std::function<std::string()> description, ChallengeDifficulty difficulty,
                     std::vector<std::shared_ptr<ChallengeStep>> steps, bool returnSafely)
    : displayPriority(displayPriority),
      id(std::move(id)),
      owner(std::move(owner)),
      icon(std::move(icon)),
      title(std::move(title)),
      description(std::move(description)),
      difficulty(difficulty),
      steps(std::move(steps)),
      returnSafely(returnSafely) {
    if (returnSafely)
        if (engine::Ref<Planet> earth = FindPlanet("Earth")) this->steps.push_back(On<LandStep>(earth));
}

std::vector<std::shared_ptr<Challenge>> Challenge::CreateChallenges() {
    const engine::Ref<Planet> mercury = FindPlanet("Mercury");
    const engine::Ref<Planet> venus = FindPlanet("Venus");
    const engine::Ref<Planet> earth = FindPlanet("Earth");
    const engine::Ref<Planet> moon = FindPlanet("Moon");
    const engine::Ref<Planet> asteroid = FindPlanet("Near_Earth_Asteroid");
    const engine::Ref<Planet> mars = FindPlanet("Mars");
    const engine::Ref<Planet> phobos = FindPlanet("Phobos");
    const engine::Ref<Planet> deimos = FindPlanet("Deimos");

    const GameIcons* holder = GameIcons::main.Get();
    const GameIcons::ChallengeIcons icons = holder ? holder->challengeIcons : GameIcons::ChallengeIcons{};

    std::vector<std::shared_ptr<Challenge>> list;
    const auto add = [&list](int priority, std::string id, const engine::Ref<Planet>& owner,
                             GameIcons::Picture icon, std::function<std::string()> title,
                             std::function<std::string()> description, ChallengeDifficulty difficulty,
                             std::vector<std::shared_ptr<ChallengeStep>> steps, bool returnSafely) {
        if (!owner) return;
        list.push_back(std::make_shared<Challenge>(
            priority * 100 - static_cast<int>(list.size()), std::move(id), owner, std::move(icon),
            std::move(title), std::move(description), difficulty, std::move(steps), returnSafely));
    };
    using D = ChallengeDifficulty;
    using T = Tavo_Translation;

    auto liftoff = On<HeightStep>(earth);
    liftoff->height = 100;
    liftoff->checkSpeed = true;
    add(0, "Liftoff_0", earth, icons.firstFlight, Text(&T::Liftoff_Title), Text(&T::Liftoff), D::Easy,
        {liftoff}, true);

    auto tenKm = On<HeightStep>(earth);
    tenKm->height = 10000;
    add(0, "Reach_10km", earth, icons.icon_10Km, Text(&T::Reach10km_Title), Text(&T::Reach10km), D::Easy,
        {tenKm}, true);

    const WorldBaseManager* world = Base::worldBase.Get();
    const DifficultyLevel level =
        world && world->settings ? world->settings->difficulty.difficulty : DifficultyLevel::Normal;
    int space = 30000;
    GameIcons::Picture spaceIcon = icons.icon_30Km;
    if (level == DifficultyLevel::Hard) {
        space = 50000;
        spaceIcon = icons.icon_50Km;
    } else if (level == DifficultyLevel::Realistic) {
        space = 100000;
        spaceIcon = icons.icon_100Km;
    }
    auto spaceStep = On<HeightStep>(earth);
    spaceStep->height = space;
    add(
        0, "Reach_30km", earth, spaceIcon, Text(&T::ReachSpace_Title),
        [space] {
            return TranslationState::current()
                .ReachSpace()
                .InjectText(Units::FormatDistance(space, false), "height")
                .GetText();
        },
        D::Medium, {spaceStep}, true);

    auto downrange = On<DownrangeStep>(earth);
    downrange->distance = 100000;
    add(0, "Reach_Downrange", earth, icons.icon_Downrange, Text(&T::Land100kmDownrange_Title),
        Text(&T::Land100kmDownrange), D::Medium, {downrange}, true);

    auto lowOrbit = On<OrbitStep>(earth);
    lowOrbit->orbit = State_Orbit::Low;
    add(0, "Reach_Orbit", earth, icons.icon_Reach_Orbit, Text(&T::ReachLowEarthOrbit_Title),
        Text(&T::ReachLowEarthOrbit), D::Hard, {lowOrbit}, true);

    auto highOrbit = On<OrbitStep>(earth);
    highOrbit->orbit = State_Orbit::High;
    add(0, "Orbit_High", earth, icons.icon_Orbit_High, Text(&T::ReachHighEarthOrbit_Title),
        Text(&T::ReachHighEarthOrbit), D::Hard, {highOrbit}, true);

    auto moonOrbit = On<OrbitStep>(moon);
    moonOrbit->orbit = State_Orbit::Low;
    add(1, "Moon_Orbit", moon, icons.icon_Capture, Text(&T::MoonOrbit_Title), Text(&T::MoonOrbit), D::Medium,
        {moonOrbit}, true);

    auto tour = On<LandmarksStep>(moon);
    tour->count = 3;
    add(-1, "Moon_Tour", moon, icons.icon_Tour, Text(&T::MoonTour_Title), Text(&T::MoonTour), D::Extreme,
        {tour}, true);

    auto impact = On<ValueStep>(asteroid);
    impact->impactSpeed = 200;
    add(1, "Asteroid_Crash", asteroid, icons.icon_Crash, Text(&T::AsteroidImpact_Title),
        Text(&T::AsteroidImpact), D::Medium, {impact}, false);

    if (phobos && deimos) {
        auto grandTour = std::make_shared<MultiStep>();
        grandTour->steps = {On<LandStep>(mars), On<LandStep>(phobos), On<LandStep>(deimos)};
        add(-2, "Mars_Tour", mars, icons.icon_Tour, Text(&T::MarsGrandTour_Title), Text(&T::MarsGrandTour),
            D::Hard, {grandTour}, true);
    }

    add(0, "Venus_One_Way", venus, icons.icon_UnmannedLanding, Text(&T::VenusLanding_Title),
        Text(&T::VenusLanding), D::Medium, {On<LandStep>(venus)}, false);
    add(0, "Venus_Landing", venus, icons.icon_MannedLanding, Text(&T::VenusReturn_Title),
        Text(&T::VenusReturn), D::Extreme, {On<LandStep>(venus)}, true);
    add(0, "Mercury_One_Way", mercury, icons.icon_UnmannedLanding, Text(&T::MercuryLanding_Title),
        Text(&T::MercuryLanding), D::Hard, {On<LandStep>(mercury)}, false);
    add(0, "Mercury_Landing", mercury, icons.icon_MannedLanding, Text(&T::MercuryReturn_Title),
        Text(&T::MercuryReturn), D::Extreme, {On<LandStep>(mercury)}, true);

    if (Base::planetLoader) {
        const engine::Ref<Planet> home = Base::planetLoader->spaceCenter.Planet();
        for (const auto& [codeName, planet] : Base::planetLoader->planets) {
            if (!planet || planet == home || planet == venus || planet == mercury) continue;
            const PlanetData& data = planet->data;
            if (!data.hasTerrain || !data.terrain || !data.terrain->collider) continue;
            const auto inject = [planet = engine::Ref<Planet>(planet)](TranslationField text) {
                return planet ? text.Inject(planet->DisplayName, "planet").GetText() : text.ToText();
            };
            add(
                0, "Land_" + codeName, planet, icons.icon_MannedLanding,
                [inject] { return inject(TranslationState::current().LandAndReturn_Title()); },
                [inject] { return inject(TranslationState::current().LandAndReturn()); }, D::Hard,
                {On<LandStep>(planet)}, true);
        }
    }

    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->displayPriority > b->displayPriority; });
    return list;
}

engine::SceneObject* Challenge::CreateChallengeElement(const Challenge& challenge, bool complete,
                                                       const engine::SceneObject& rowTemplate,
                                                       engine::Transform* parent, bool showDifficulty) {
    engine::SceneObject* row = engine::CloneObject(rowTemplate, parent);
    row->SetActive(true);
    const engine::Transform* root = row->transform();
    if (engine::Transform* image = Child(Child(Child(root, 0), 0), 0))
        if (auto* picture = image->GetComponent<engine::Image>()) {
            picture->SetSprite(challenge.icon);
            picture->SetColor(engine::Color(1.0f, 1.0f, 1.0f, complete ? 1.0f : 0.25f));
        }
    const auto dim = [complete](std::string text) {
        return complete ? text : "<color=#ffffff30>" + text + "</color>";
    };
    // The title a little larger than the row's text and a thin gap under it, both from the template's size.
    engine::Transform* text = Child(root, 1);
    const engine::Transform* textTemplate = Child(rowTemplate.transform(), 1);
    const engine::TextLabel* label = textTemplate ? textTemplate->GetComponent<engine::TextLabel>() : nullptr;
    const float size = label ? label->fontSize() : kTitleSizeFallback;
    const auto sized = [](float points, const std::string& inner) {
        return "<size=" + std::to_string(static_cast<int>(std::lround(points))) + ">" + inner + "</size>";
    };
    SetRowText(text, dim(sized(size * 1.3f, challenge.title()) + sized(size * 0.3f, "\n\n") +
                         challenge.description()));
    SetRowText(Child(root, 2), dim(showDifficulty ? std::string(ChallengeDifficultyName(challenge.difficulty))
                                                  : std::string()));
    return row;
}

}  // namespace Tavo
