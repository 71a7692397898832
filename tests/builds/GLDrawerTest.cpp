#include "src/builds/GLDrawer.h"

#include "src/builds/LineDrawer.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

class CountingDrawer : public LineDrawer {
public:
    void Draw() override {}
};

TEST(GLDrawer, RegistersInOrderRemovesTheFirstAndIgnoresCallsWithoutADrawer) {
    engine::HeadlessDriver driver;
    CountingDrawer a, b;
    GLDrawer::Register(&a);  // no drawer yet: nothing to remember it
    auto* drawer = engine::SceneObject::Create("Camera")->AddComponent<GLDrawer>();
    EXPECT_TRUE(drawer->drawers.empty());
    GLDrawer::Register(&a);
    GLDrawer::Register(&b);
    GLDrawer::Register(&a);
    GLDrawer::Unregister(&a);
    EXPECT_EQ(drawer->drawers, (std::vector<LineDrawer*>{&b, &a}));
    GLDrawer::Unregister(&b);
    GLDrawer::Unregister(&b);
    EXPECT_EQ(drawer->drawers, (std::vector<LineDrawer*>{&a}));
    engine::DestroyImmediate(drawer->sceneObject());
    GLDrawer::Unregister(&a);
}

}  // namespace
}  // namespace Tavo
