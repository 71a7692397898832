#include "engine/ui/Canvas.h"

#include "tests/engine/ui/UITestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/text/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using engine::Color32;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Color32 kBackground{26, 26, 77, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
constexpr Color32 kMagenta{255, 0, 255, 255};

// A 64 x 64 frame for slicing: 16-texel corners red, edges blue, the middle green.
std::shared_ptr<engine::Texture> FrameTexture() {
    auto texture = engine::Texture::Create(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool edgeX = x < 16 || x >= 48;
            const bool edgeY = y < 16 || y >= 48;
            texture->SetPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY ? kBlue : kGreen));
        }
    texture->SetFilter(engine::TextureFilter::Point);
    texture->Apply();
    return texture;
}

// A rectangle placed in screen pixels by its lower-left corner (the canvas is at scale 1).
RectTransform* At(engine::Transform* parent, const std::string& name, Vector2 lowerLeft, Vector2 size) {
    return uitest::MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, lowerLeft, size);
}

}  // namespace

// Draws a canvas into a real 540 x 960 window and reads the picture back.
class CanvasWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Display::Reset();
        window = engine::Window::Open({});
        ASSERT_TRUE(window) << "no window: run under xvfb-run";
        ASSERT_EQ(engine::Display::width(), 540);
        ASSERT_EQ(engine::Display::height(), 960);
        graphics = std::make_unique<engine::Graphics>(driver.engine(), window->CreateRenderDevice());
        auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(kBackground.ToColor());
    }
    void TearDown() override {
        graphics.reset();
        window.reset();
        engine::Display::Reset();
    }

    engine::HeadlessDriver driver;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
};

#define EXPECT_PIXEL(shot, x, y, colour) \
    EXPECT_EQ((shot).GetPixel(x, y), colour) << "at pixel (" << (x) << ", " << (y) << ")"

TEST_F(CanvasWindow, SlicedImageFilledBarWrappedTextAndMaskedChild) {
    engine::Canvas* canvas = uitest::MakeCanvas();

    // 300 x 120 at (40, 800): the borders stay 16 pixels wide instead of stretching to 75.
    auto* sliced =
        At(canvas->transform(), "Sliced", {40, 800}, {300, 120})->sceneObject()->AddComponent<Image>();
    sliced->SetSprite(engine::Sprite::Create(FrameTexture()));
    sliced->SetType(Image::Type::Sliced);
    sliced->SetSliceBorder({16, 16, 16, 16});

    // A 400 x 40 bar at (40, 700), filled to 0.3 from the left: up to x = 160.
    auto* bar = At(canvas->transform(), "Bar", {40, 700}, {400, 40})->sceneObject()->AddComponent<Image>();
    bar->SetColor(kYellow.ToColor());
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.3f);

    // A text too long for its 200 x 200 box at (40, 420): it wraps onto several lines inside the box.
    RectTransform* textBox = At(canvas->transform(), "Text", {40, 420}, {200, 200});
    auto* text = textBox->sceneObject()->AddComponent<engine::TextLabel>();
    text->SetFontSize(24);
    text->SetText("Kestrel Orbiter flies rockets around a whole solar system");

    // A 100 x 100 mask at (300, 300) holding a 300 x 50 child that sticks out on both sides.
    RectTransform* window = At(canvas->transform(), "Window", {300, 300}, {100, 100});
    window->sceneObject()->AddComponent<engine::RectMask>();
    auto* child =
        uitest::MakeBox(window->transform(), "Child", {300, 50})->sceneObject()->AddComponent<Image>();
    child->SetColor(kMagenta.ToColor());

    driver.Step();
    const auto shot = graphics->CaptureScreenshot();
    ASSERT_EQ(shot->width(), 540);
    if (const char* dir = std::getenv("KESTREL_SCREENSHOT_DIR")) {
        const auto png = shot->EncodeToPng();
        std::ofstream(std::string(dir) + "/canvas_window.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // Sliced: corner, edge and middle where slicing puts them.
    EXPECT_PIXEL(*shot, 30, 860, kBackground);
    EXPECT_PIXEL(*shot, 48, 808, kRed);    // lower-left corner
    EXPECT_PIXEL(*shot, 48, 860, kBlue);   // left edge
    EXPECT_PIXEL(*shot, 70, 860, kGreen);  // stretching would still be the edge here
    EXPECT_PIXEL(*shot, 190, 810, kBlue);  // bottom edge
    EXPECT_PIXEL(*shot, 332, 912, kRed);   // upper-right corner
    EXPECT_PIXEL(*shot, 190, 860, kGreen);

    // Bar: filled up to 30 percent of its width.
    EXPECT_PIXEL(*shot, 45, 720, kYellow);
    EXPECT_PIXEL(*shot, 155, 720, kYellow);
    EXPECT_PIXEL(*shot, 165, 720, kBackground);
    EXPECT_PIXEL(*shot, 430, 720, kBackground);

    // Masked child: shown inside the mask only.
    EXPECT_PIXEL(*shot, 350, 350, kMagenta);
    EXPECT_PIXEL(*shot, 305, 330, kMagenta);
    EXPECT_PIXEL(*shot, 290, 350, kBackground);
    EXPECT_PIXEL(*shot, 420, 350, kBackground);
    EXPECT_PIXEL(*shot, 350, 380, kBackground);  // above the child, inside the mask

    // Wrapped text: glyph pixels in each of the first three lines from the box's top, none right of the box.
    if (!engine::Font::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const float lineHeight = engine::TextLayout::Measure("K", text->settings()).y;
    ASSERT_GT(lineHeight, 20.0f);
    const auto bright = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    for (int line = 0; line < 3; ++line) {
        int pixels = 0;
        const int top = 620 - static_cast<int>(static_cast<float>(line) * lineHeight);
        for (int y = top - static_cast<int>(lineHeight); y < top; ++y)
            for (int x = 40; x < 240; ++x) pixels += bright(shot->GetPixel(x, y));
        EXPECT_GT(pixels, 50) << "line " << line;
    }
    int outsideBox = 0;
    for (int y = 400; y < 640; ++y)
        for (int x = 240; x < 540; ++x) outsideBox += bright(shot->GetPixel(x, y));
    EXPECT_EQ(outsideBox, 0);
    EXPECT_PIXEL(*shot, 140, 410, kBackground);
}
