#include "engine/ui/Image.h"

#include "tests/engine/ui/MeshProbe.h"
#include "tests/engine/ui/UITestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/layout/LayoutSizes.h"

#include <gtest/gtest.h>

using engine::Image;
using engine::Rect;
using engine::Vector2;
using uitest::Describe;

namespace {

using Fill = Image::FillMethod;

// A 200 x 100 image centred on its origin: x -100..100, y -50..50.
struct ImageCase {
    engine::HeadlessDriver driver;
    Image* image;
    ImageCase() {
        image = uitest::MakeBox(nullptr, "image", {200, 100})->sceneObject()->AddComponent<Image>();
    }
};

void ExpectRect(const Rect& got, const Rect& want, const std::string& context) {
    EXPECT_NEAR(got.xMin(), want.xMin(), 1e-3f) << context << " got " << Describe(got);
    EXPECT_NEAR(got.yMin(), want.yMin(), 1e-3f) << context << " got " << Describe(got);
    EXPECT_NEAR(got.xMax(), want.xMax(), 1e-3f) << context << " got " << Describe(got);
    EXPECT_NEAR(got.yMax(), want.yMax(), 1e-3f) << context << " got " << Describe(got);
}

}  // namespace

TEST(Image, FillsHorizontallyAndVertically) {
    struct Row {
        Fill method;
        int origin;
        float amount;
        Rect covered;
    };
    const Row rows[] = {
        {Fill::Horizontal, 0, 0.3f, Rect::MinMaxRect(-100, -50, -40, 50)},
        {Fill::Horizontal, 1, 0.3f, Rect::MinMaxRect(40, -50, 100, 50)},
        {Fill::Vertical, 0, 0.25f, Rect::MinMaxRect(-100, -50, 100, -25)},
        {Fill::Vertical, 1, 0.25f, Rect::MinMaxRect(-100, 25, 100, 50)},
        {Fill::Horizontal, 0, 1.0f, Rect::MinMaxRect(-100, -50, 100, 50)},
    };
    for (const Row& row : rows) {
        ImageCase c;
        c.image->SetType(Image::Type::Filled);
        c.image->SetFillMethod(row.method);
        c.image->SetFillOrigin(row.origin);
        c.image->SetFillAmount(row.amount);
        const uitest::Coverage cover = uitest::Prepared(*c.image);
        const std::string context = "method " + std::to_string(static_cast<int>(row.method)) + " origin " +
                                    std::to_string(row.origin) + " amount " + std::to_string(row.amount);
        ExpectRect(cover.bounds, row.covered, context);
        EXPECT_NEAR(cover.area, row.covered.width * row.covered.height, 1e-1f) << context;
        // The texture is cut with the rectangle, not squeezed into it.
        const auto& uv = c.image->mesh().uvs(0);
        float maxU = 0;
        for (const auto& t : uv) maxU = std::max(maxU, t.x);
        if (row.method == Fill::Horizontal && row.origin == 0) {
            EXPECT_NEAR(maxU, row.amount, 1e-5f) << context;
        }
    }
}

TEST(Image, FillAmountIsClampedAndEmptyDrawsNothing) {
    ImageCase c;
    c.image->SetType(Image::Type::Filled);
    c.image->SetFillMethod(Fill::Horizontal);
    c.image->SetFillAmount(1.7f);
    EXPECT_EQ(c.image->fillAmount(), 1);
    c.image->SetFillAmount(-0.2f);
    EXPECT_EQ(c.image->fillAmount(), 0);
    EXPECT_FALSE(c.image->PrepareForDraw(1, {}));
}

TEST(Image, FillsRadially) {
    // Unit-square pies mapped onto the 200 x 100 rectangle: a fraction of a Radial360 is that fraction
    // of the area whatever the proportions, and each quarter lies in one quadrant.
    struct Row {
        Fill method;
        int origin;
        bool clockwise;
        float amount;
        float areaShare;
        Rect covered;
    };
    const Row rows[] = {
        // From the top, clockwise: the upper-right quarter.
        {Fill::Radial360, 2, true, 0.25f, 0.25f, Rect::MinMaxRect(0, 0, 100, 50)},
        // From the top, counter-clockwise: the upper-left quarter.
        {Fill::Radial360, 2, false, 0.25f, 0.25f, Rect::MinMaxRect(-100, 0, 0, 50)},
        // From the bottom, clockwise, half: the left half.
        {Fill::Radial360, 0, true, 0.5f, 0.5f, Rect::MinMaxRect(-100, -50, 0, 50)},
        {Fill::Radial360, 1, true, 1.0f, 1.0f, Rect::MinMaxRect(-100, -50, 100, 50)},
        // Around the lower-left corner, half of 90 degrees counter-clockwise: the triangle below the
        // diagonal.
        {Fill::Radial90, 0, false, 0.5f, 0.5f, Rect::MinMaxRect(-100, -50, 100, 50)},
        // Around the bottom edge's middle, half of 180 degrees counter-clockwise: the right half.
        {Fill::Radial180, 0, false, 0.5f, 0.5f, Rect::MinMaxRect(0, -50, 100, 50)},
    };
    for (const Row& row : rows) {
        ImageCase c;
        c.image->SetType(Image::Type::Filled);
        c.image->SetFillMethod(row.method);
        c.image->SetFillOrigin(row.origin);
        c.image->SetFillClockwise(row.clockwise);
        c.image->SetFillAmount(row.amount);
        const uitest::Coverage cover = uitest::Prepared(*c.image);
        const std::string context = "method " + std::to_string(static_cast<int>(row.method)) + " origin " +
                                    std::to_string(row.origin) + (row.clockwise ? " cw " : " ccw ") +
                                    std::to_string(row.amount);
        EXPECT_NEAR(cover.area, 200 * 100 * row.areaShare, 1) << context;
        ExpectRect(cover.bounds, row.covered, context);
    }
}

TEST(Image, SlicedKeepsItsBorders) {
    // A 40 x 40 sprite at 100 pixels per unit with a 10-texel border on every side.
    auto sprite = engine::Sprite::Create(engine::Texture::Create(40, 40, {255, 255, 255, 255}));
    struct Row {
        Vector2 size;
        float xs[4];  // the columns of the nine parts
        float us[4];
    };
    const Row rows[] = {
        {{200, 100}, {-100, -90, 90, 100}, {0, 0.25f, 0.75f, 1}},
        // Smaller than its borders: they shrink in proportion and the middle vanishes.
        {{10, 100}, {-5, 0, 0, 5}, {0, 0.25f, 0.75f, 1}},
    };
    for (const Row& row : rows) {
        engine::HeadlessDriver driver;
        auto* image = uitest::MakeBox(nullptr, "sliced", row.size)->sceneObject()->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetType(Image::Type::Sliced);
        image->SetSliceBorder({10, 10, 10, 10});
        const uitest::Coverage cover = uitest::Prepared(*image);
        const std::string context = "size " + Describe(row.size);
        EXPECT_NEAR(cover.area, row.size.x * row.size.y, 1e-2f) << context;
        std::vector<float> xs, us;
        for (const auto& v : image->mesh().vertices()) xs.push_back(v.x);
        for (const auto& t : image->mesh().uvs(0)) us.push_back(t.x);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(
                std::any_of(xs.begin(), xs.end(), [&](float x) { return std::fabs(x - row.xs[k]) < 1e-3f; }))
                << context << " column " << row.xs[k];
            EXPECT_TRUE(
                std::any_of(us.begin(), us.end(), [&](float u) { return std::fabs(u - row.us[k]) < 1e-5f; }))
                << context << " texture column " << row.us[k];
        }
        // The layout wants the sprite's size and needs at least its borders.
        EXPECT_FLOAT_EQ(
            engine::LayoutSizes::Of(*image->rectTransform(), engine::RectTransform::Axis::Horizontal)
                .preferred,
            40);
        EXPECT_FLOAT_EQ(
            engine::LayoutSizes::Of(*image->rectTransform(), engine::RectTransform::Axis::Horizontal).min,
            20);
    }
}
