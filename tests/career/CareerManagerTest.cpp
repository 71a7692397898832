#include "src/career/CareerManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {
namespace {

using Kind = CareerState::FeatureKind;

// A career world that has unlocked nothing and counts what it was asked.
class LockedCareer : public CareerManager {
public:
    bool HasPart(const Part&) const override { return ++asked, false; }
    bool HasPart(const VariantRef&) const override { return ++asked, false; }
    bool HasFeature(Kind kind, std::string_view name) const override {
        lastKind = kind;
        lastName = name;
        return ++asked, false;
    }
    mutable int asked = 0;
    mutable Kind lastKind = Kind::Part;
    mutable std::string lastName;
};

class CareerManagerTest : public ::testing::Test {
protected:
    // Only identities: nothing here looks inside a part or variant.
    const Part& part() const { return *reinterpret_cast<const Part*>(&storage); }
    const VariantRef& variant() const { return *reinterpret_cast<const VariantRef*>(&storage); }

    engine::HeadlessDriver driver;
    std::max_align_t storage{};
};

TEST_F(CareerManagerTest, WithoutAManagerEverythingIsAvailable) {
    ASSERT_FALSE(CareerManager::main);
    EXPECT_TRUE(CareerManager::PartAvailable(part()));
    EXPECT_TRUE(CareerManager::PartAvailable(variant()));
    for (const CareerState::Feature& feature : {CareerState::heatShieldFeature, CareerState::throttleFeature,
                                                CareerState::completedTree_1, CareerState::completedTree_2})
        EXPECT_TRUE(CareerManager::FeatureAvailable(feature)) << feature.second;
}

TEST_F(CareerManagerTest, TheBaseManagerAnswersAsOutsideACareer) {
    auto* manager = engine::SceneObject::Create("Career")->AddComponent<CareerManager>();
    EXPECT_EQ(CareerManager::main.Get(), manager);
    EXPECT_TRUE(manager->HasPart(part()));
    EXPECT_TRUE(manager->HasPart(variant()));
    EXPECT_TRUE(manager->HasFeature(CareerState::throttleFeature));
    EXPECT_TRUE(CareerManager::FeatureAvailable(CareerState::throttleFeature));
}

TEST_F(CareerManagerTest, AManagerIsAskedWhileItExists) {
    auto* career = engine::SceneObject::Create("Career")->AddComponent<LockedCareer>();
    EXPECT_FALSE(CareerManager::PartAvailable(part()));
    EXPECT_FALSE(CareerManager::PartAvailable(variant()));
    EXPECT_FALSE(CareerManager::FeatureAvailable(CareerState::throttleFeature));
    EXPECT_EQ(career->asked, 3);
    EXPECT_EQ(career->lastKind, Kind::Upgrade);
    EXPECT_EQ(career->lastName, "Liquids 1");

    engine::DestroyImmediate(career->sceneObject());
    EXPECT_FALSE(CareerManager::main);
    EXPECT_TRUE(CareerManager::PartAvailable(part()));
}

TEST_F(CareerManagerTest, ANewStateIsAnnouncedAfterItIsInPlace) {
    auto* manager = engine::SceneObject::Create("Career")->AddComponent<CareerManager>();
    std::vector<double> seen;
    manager->OnStateLoaded.AddOnChange(
        engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [&] { seen.push_back(manager->state.funds); }));
    CareerState record;
    record.funds = 12.5;
    manager->SetState(record);
    record.funds = 3;
    manager->SetState(record);
    EXPECT_EQ(seen, (std::vector<double>{12.5, 3}));
}

TEST(CareerState, FeatureKeys) {
    struct Case {
        CareerState::Feature feature;
        Kind kind;
        int kindValue;
        std::string_view name;
    };
    for (const Case& c : {Case{CareerState::heatShieldFeature, Kind::Part, 0, "Heat Shield_0_0"},
                          Case{CareerState::throttleFeature, Kind::Upgrade, 1, "Liquids 1"},
                          Case{CareerState::completedTree_1, Kind::Upgrade, 1, "Landing"},
                          Case{CareerState::completedTree_2, Kind::Part, 0, "Engine Valiant_0_0"}}) {
        EXPECT_EQ(c.feature.first, c.kind) << c.name;
        EXPECT_EQ(static_cast<int>(c.feature.first), c.kindValue) << c.name;
        EXPECT_EQ(c.feature.second, c.name);
    }
}

}  // namespace
}  // namespace Tavo
