/*
 * Checks the current translation, a single static table: replacing it, finding entries by name,
 * and variables that read from it. SetTranslation raises the change event on each switch except
 * from default to default. Look-ups by name point into the current table, so the tests fetch them
 * again after a switch, while a TranslationVariable does its own look-up on every read.
 */
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationProperty.h"
#include "src/translations/TranslationSerializer.h"
#include "src/translations/TranslationState.h"
#include "src/translations/TranslationVariable.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"

#include <gtest/gtest.h>

#include <string>

using Tavo::Tavo_Translation;
using Tavo::TranslationField;
using Tavo::TranslationSerializer;
using Tavo::TranslationState;
using Tavo::TranslationVariable;

namespace {

// Every test starts and ends with the built-in English current, and counts the change events it causes.
class TranslationStateTest : public testing::Test {
protected:
    void SetUp() override {
        // Restoring before the handler is added keeps a switch left over from an earlier test out
        // of the count.
        Restore();
        TranslationState::onChange().AddOnChange(
            engine::Handler<>::Keyed(engine::HandlerKey(this), [this] { ++changes; }));
    }
    void TearDown() override {
        // Removal goes by the key, so an empty handler with the same key takes off the counting
        // one. This must happen before the fixture is destroyed, because that handler captures
        // this; doing it before Restore also keeps the last switch uncounted.
        TranslationState::onChange().RemoveOnChange(
            engine::Handler<>::Keyed(engine::HandlerKey(this), [] {}));
        Restore();
    }
    static void Restore() {
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    }

    static Tavo_Translation WithCancel(const std::string& text) {
        Tavo_Translation table;
        table.Cancel() = TranslationField::FromText(text);
        return table;
    }

    int changes = 0;
};

}  // namespace

TEST_F(TranslationStateTest, DefaultOverDefaultChangesNothing) {
    Tavo_Translation* before = &TranslationState::current();
    // The table passed in has a different Cancel, so dropping it shows in the text as well as in
    // the unchanged address.
    TranslationState::SetTranslation(TranslationState::kDefault, WithCancel("ignored"));
    EXPECT_EQ(&TranslationState::current(), before);
    EXPECT_EQ(TranslationState::current().Cancel().ToText(), "Cancel");
    EXPECT_EQ(changes, 0);
}

TEST_F(TranslationStateTest, ALoadedTableReplacesTheCurrentOne) {
    TranslationState::SetTranslation(TranslationState::kNonDefault, WithCancel("Abbrechen"));
    EXPECT_EQ(TranslationState::currentName(), "Non-Default");
    EXPECT_EQ(TranslationState::current().Cancel().ToText(), "Abbrechen");
    EXPECT_EQ(TranslationState::GetField("Cancel")->ToText(), "Abbrechen");
    EXPECT_EQ(changes, 1);

    // The name stays "Non-Default" while the table differs, so comparing names would not be enough
    // to decide whether anything changed.
    TranslationState::SetTranslation(TranslationState::kNonDefault, WithCancel("Annuler"));
    EXPECT_EQ(TranslationState::GetField("Cancel")->ToText(), "Annuler");
    EXPECT_EQ(changes, 2) << "every non-default table is a change";

    // Going back to the default is a change like any other; only default over default is skipped.
    TranslationState::SetTranslation(TranslationState::kDefault, TranslationSerializer::CreateDefault());
    EXPECT_EQ(TranslationState::currentName(), "Default");
    EXPECT_EQ(TranslationState::GetField("Cancel")->ToText(), "Cancel");
    EXPECT_EQ(changes, 3);
}

TEST_F(TranslationStateTest, FieldsByNameHoldsEveryKeyOfTheCurrentTable) {
    // Equal sizes also show that no two keys share a name, since the map would keep just one of
    // them.
    EXPECT_EQ(TranslationState::fieldsByName().size(), Tavo_Translation::Properties().size());
    EXPECT_EQ(TranslationState::GetField("Earth"), &TranslationState::current().Earth())
        << "the map holds the current table's own entries";
    EXPECT_EQ(TranslationState::GetField("NoSuchKey"), nullptr);
}

TEST_F(TranslationStateTest, VariablesFollowTheCurrentTranslation) {
    TranslationVariable keyed;
    keyed.TranslatableName = "Cancel";
    TranslationVariable plain;
    plain.TranslatableName = "Literal text";
    plain.plainText = true;
    TranslationVariable unknown;
    unknown.TranslatableName = "NoSuchKey";

    EXPECT_EQ(keyed.Field()->ToText(), "Cancel");
    EXPECT_EQ(plain.Field()->ToText(), "Literal text");
    // An unknown key gives null, not an empty entry, so whoever reads a variable has to check
    // before using the result.
    EXPECT_EQ(unknown.Field(), nullptr);

    TranslationState::SetTranslation(TranslationState::kNonDefault, WithCancel("Abbrechen"));
    EXPECT_EQ(keyed.Field()->ToText(), "Abbrechen") << "looked up again on every read";
    EXPECT_EQ(plain.Field()->ToText(), "Literal text") << "never translated";

    // The current table gives "Abbrechen" for this key, so "Cancel" below can only be the name
    // itself.
    TranslationVariable namedLikeAKey;
    namedLikeAKey.TranslatableName = "Cancel";
    namedLikeAKey.plainText = true;
    EXPECT_EQ(namedLikeAKey.Field()->ToText(), "Cancel") << "plain text never consults the table";
}

TEST_F(TranslationStateTest, InjectingAVariable) {
    TranslationVariable planet;
    planet.TranslatableName = "Moon";
    EXPECT_EQ(std::string(TranslationState::current().Landed().InjectVariable(planet, "planet")),
              "Landed on the surface of the Moon");
    TranslationVariable missing;
    missing.TranslatableName = "NoSuchKey";
    // A variable without an entry is filled in as empty text. The placeholder does not stay
    // visible, and the sentence just ends after "of ".
    EXPECT_EQ(std::string(TranslationState::current().Landed().InjectVariable(missing, "planet")),
              "Landed on the surface of ");
}
