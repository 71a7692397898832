/*
 * Gives the shape tests a common fixture that creates modules on new scene objects, fills in
 * composed values and compares point lists. Each test gets its own headless driver, which is a
 * base member and so outlives the destructor body of a derived fixture.
 */
#pragma once
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Vector2.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo::testing {

// Shape modules on objects of their own, with values given as plain numbers.
class ShapeModuleTest : public ::testing::Test {
protected:
    template <class T>
    T* Add(const std::string& name = "Shape") {
        return engine::SceneObject::Create(name)->AddComponent<T>();
    }
    // The number passes through text with six decimals, so finer digits are lost. Tests call this
    // before the module is built.
    static void Set(Variables::Composed_Float& value, float number) { value.input = std::to_string(number); }
    static void Set(Variables::Composed_Vector2& value, engine::Vector2 v) {
        Set(value.x, v.x);
        Set(value.y, v.y);
    }
    // Composed values cannot be assigned: the list is made again.
    static void SetPoints(std::vector<Variables::Composed_Vector2>& out,
                          const std::vector<engine::Vector2>& values) {
        out.clear();
        for (engine::Vector2 v : values) out.emplace_back(v);
    }

    static void ExpectPoints(const std::vector<engine::Vector2>& actual,
                             const std::vector<engine::Vector2>& expected) {
        // A size mismatch leaves only this helper, before any index runs past the end; the calling
        // test goes on. Order and starting point both count.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
        }
    }

    engine::HeadlessDriver driver;
};

}  // namespace Tavo::testing
