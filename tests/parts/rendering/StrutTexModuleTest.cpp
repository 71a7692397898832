/*
 * Checks how a strut's asked length becomes a length of whole texture repeats, with the object's y
 * scale making up the difference. Each test gives the module a reference picture, sets input, and
 * reads output and the part's scale; once Initialize has run, a new input is worked out at once.
 */
#include "src/parts/rendering/StrutTexModule.h"

#include "tests/parts/rendering/TextureFixture.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo {
namespace {

class StrutTexModuleTest : public testing::TextureFixture {
protected:
    // A reference texture of one picture and the given border shares.
    void Reference(int width, int height, float bottom = 0.0f, float top = 0.0f) {
        auto texture = std::make_shared<ColorTexture>();
        texture->colorTex = OneImage(width, height);
        texture->colorTex.border_Bottom.uvSize = bottom;
        texture->colorTex.border_Top.uvSize = top;
        strut->reference = texture;
    }

    StrutTexModule* strut = part->sceneObject()->AddComponent<StrutTexModule>();
};

TEST_F(StrutTexModuleTest, TheLengthIsRoundedToWholeRepeatsAndTheObjectStretchedToTheAskedLength) {
    Reference(4, 8);  // aspect 2, no borders
    strut->input.SetValue(4.9f);
    strut->Initialize();
    EXPECT_FLOAT_EQ(strut->output.Value(), 6.0f) << "n = round(2.45 + 0.25) = 3";
    // Three repeats are 6 long, so a scale of about 0.817 brings the strut back to 4.9.
    EXPECT_FLOAT_EQ(part->localScale().y, 4.9f / 6.0f);
    EXPECT_EQ(part->localScale().x, 1.0f);
    EXPECT_EQ(part->localScale().z, 0.0f);

    // Repeat counts of 2.3, 2.2 and 2.25 (aspect 1): the quarter bias rounds 2.55 up and 2.5 to even.
    Reference(4, 4);
    const float cases[][2] = {{2.3f, 3.0f}, {2.2f, 2.0f}, {2.25f, 2.0f}};
    for (const auto& [asked, repeats] : cases) {
        strut->input.SetValue(asked);
        EXPECT_FLOAT_EQ(strut->output.Value(), repeats) << asked;
    }
    // Borders of 0.25 in all at aspect 1: n = round(1.75 / 0.75 + 0.25) = 3 repeats between them.
    Reference(4, 4, 0.125f, 0.125f);
    strut->input.SetValue(2.0f);
    // 1.75 is the asked 2 less the borders, and 0.75 is one repeat without them; the total is 2.5.
    EXPECT_FLOAT_EQ(strut->output.Value(), 0.25f + 0.75f * 3.0f);
}

TEST_F(StrutTexModuleTest, LengthsWithoutAWholeRepeatAreDrawnAsAsked) {
    struct Case {
        const char* name;
        int width, height;
        float bottom, top;
        float asked;
    };
    // In the first case 0.4 / 2 + 0.25 = 0.45 rounds to no repeat. The others leave a middle share
    // of 0 or -0.25, or have no width to divide by, so there is no usable repeat count.
    const Case cases[] = {
        {"no repeat and no border", 4, 8, 0, 0, 0.4f},
        {"borders over the whole image", 4, 4, 0.5f, 0.5f, 3.0f},
        {"borders past the whole image", 4, 4, 0.75f, 0.5f, 3.0f},
        {"an image of no size", 0, 4, 0, 0, 3.0f},
    };
    strut->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reference(c.width, c.height, c.bottom, c.top);
        // Three cases in a row ask for 3.0, so passing through 0 makes each one a real change
        // after the reference is swapped.
        strut->input.SetValue(0.0f);
        strut->input.SetValue(c.asked);
        EXPECT_EQ(strut->output.Value(), c.asked);
        EXPECT_EQ(part->localScale().y, 1.0f);
    }
    strut->reference = nullptr;
    strut->input.SetValue(1.5f);
    EXPECT_EQ(strut->output.Value(), 1.5f);
}

}  // namespace
}  // namespace Tavo
