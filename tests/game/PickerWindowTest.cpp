// The shipped picker in a real window at 540 x 960 over the built-in parts: the first category's icons
// show their parts and the list's sub-headings show their text.
#include "src/app/Base.h"
#include "src/builds/PickGrid.h"
#include "src/builds/PickIcon.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/ui/widgets/ScrollElement.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Tavo {
namespace {

using engine::Color32;
using testing::Box;

constexpr Color32 kBackground{0x14, 0x1A, 0x2A, 255};

// Pixels inside the box that differ from the list's background, and those brighter than grey.
struct Count {
    int drawn = 0;
    int bright = 0;
};
Count CountIn(const engine::Texture& shot, const Box& box) {
    Count count;
    for (int x = static_cast<int>(box.min.x) + 1; x < static_cast<int>(box.max.x) - 1; ++x)
        for (int y = static_cast<int>(box.min.y) + 1; y < static_cast<int>(box.max.y) - 1; ++y) {
            const Color32 c = shot.GetPixel(x, y);
            if (std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) +
                    std::abs(c.b - kBackground.b) >
                30)
                ++count.drawn;
            if (c.r + c.g + c.b > 400) ++count.bright;
        }
    return count;
}

class PickerWindow : public testing::GamePartTemplates {
protected:
    PickerWindow() : GamePartTemplates(0.02f) {}
    void SetUp() override {
        screen.Open(driver);
        if (HasFatalFailure()) return;
        loader->partMaterial = engine::Material::Create(PartShaders::Part());
        Base::partsLoader = loader;
    }
    void TearDown() override {
        Base::partsLoader = nullptr;
        PartIconRenderer::main = nullptr;
        screen.Close();
    }
    engine::testing::DriverWindow screen;
};

TEST_F(PickerWindow, TheFirstCategorysIconsShowTheirPartsUnderTheirHeadings) {
    const auto* renderer = engine::Resources::Load<PartIconRenderer>("Part Icon Renderer");
    ASSERT_TRUE(renderer);
    engine::CloneObject(*renderer);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* shipped = engine::Resources::FindTemplate("Pick Grid");
    ASSERT_TRUE(shipped);
    PickGrid* pick = engine::CloneObject(*shipped, canvas->transform())->GetComponent<PickGrid>();
    auto shot = screen.Frames(driver, 4, "picker-first-category");
    ASSERT_TRUE(shot);
    ASSERT_GE(pick->pickIcons.size(), 3u);
    const Box list = testing::ScreenBox(pick->scrollElement->transform()->parent()->sceneObject());
    int checked = 0;
    for (const auto& icon : pick->pickIcons) {
        const Box box = testing::ScreenBox(icon->sceneObject());
        if (box.max.y > list.max.y || box.min.y < list.min.y) continue;  // scrolled out of the mask
        SCOPED_TRACE(icon->sceneObject()->name());
        EXPECT_GT(box.width(), 100.0f);
        const Count count = CountIn(*shot, box);
        EXPECT_GT(count.drawn, static_cast<int>(box.width() * box.height() / 20)) << "the part shows";
        ++checked;
    }
    EXPECT_GE(checked, 3);
    ASSERT_FALSE(pick->headerTexts.empty());
    const Box heading = testing::ScreenBox(pick->headerTexts.front().Get());
    EXPECT_GT(CountIn(*shot, heading).bright, 20) << "the heading's text shows";
}

}  // namespace
}  // namespace Tavo
