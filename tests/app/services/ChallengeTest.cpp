/*
 * Builds a small inactive template with two labels, has Challenge::CreateChallengeElement make a
 * row from it under a holder, and checks the row's state, parent and texts as well as that the
 * template is unchanged.
 */
#include "src/app/services/Challenge.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

// Until the career draws challenge rows, a row is a shown copy of the template naming the challenge.
TEST(ChallengeTest, ARowIsAShownCopyOfTheTemplateWithTheIdInItsFirstText) {
    engine::HeadlessDriver driver{0.02f};
    engine::TypeRegistry::Of<engine::TextLabel>();
    engine::SceneObject* rowTemplate = engine::SceneObject::Create("Row");
    // The template is switched off, so an active row proves that the creation switched the copy
    // on.
    rowTemplate->SetActive(false);
    // Title is created before Detail, which makes it the first label found and the one that
    // receives the id.
    engine::SceneObject::Create("Title", rowTemplate->transform())->AddComponent<engine::TextLabel>();
    engine::SceneObject::Create("Detail", rowTemplate->transform())->AddComponent<engine::TextLabel>();
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");

    Challenge challenge;
    challenge.id = "Liftoff_0";
    engine::SceneObject* row =
        Challenge::CreateChallengeElement(challenge, true, *rowTemplate, holder->transform(), false);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row, rowTemplate);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(row->transform()->parent(), holder->transform());
    const auto labels = row->GetComponentsInChildren<engine::TextLabel>(true);
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text(), "Liftoff_0");
    EXPECT_EQ(labels[1]->text(), "");
    // An empty text here shows that the id went into the copy's own label, not into one shared
    // with the template.
    EXPECT_EQ(rowTemplate->GetComponentInChildren<engine::TextLabel>(true)->text(), "")
        << "the template stays";
}

}  // namespace
}  // namespace Tavo
