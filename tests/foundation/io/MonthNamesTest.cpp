/*
 * Checks the month name lookup, both for a locale given by name and for the one the environment
 * variables select, including the fall back to English.
 */
#include "src/foundation/io/MonthNames.h"
#include "tests/engine/device/ScopedVariable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace Tavo {
namespace {

using engine::testing::ScopedVariable;

TEST(MonthNames, ALocaleThatIsNotInstalledGivesEnglish) {
    for (const char* locale : {"", "xx_XX.UTF-8", "de_DE.no-such-codeset", "C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(MonthNames::ForLocale(locale), MonthNames::English());
    }
    // The list starts at index 0 for January, so index 2 is March.
    EXPECT_EQ(MonthNames::English()[2], "March");
}

TEST(MonthNames, TheEnvironmentIsReadInTheCLibrarysOrderWithoutChangingTheProcessLocale) {
    // Kept as a string because a later setlocale call may overwrite the text behind the returned
    // pointer. Passing null only queries the locale.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // LC_ALL wins over LANG: an uninstalled LC_ALL gives English even though LANG names a real locale.
    ScopedVariable all("LC_ALL", "xx_XX.UTF-8");
    ScopedVariable time("LC_TIME", nullptr);
    ScopedVariable lang("LANG", "C.UTF-8");
    EXPECT_EQ(MonthNames::FromEnvironment(), MonthNames::English());
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
}  // namespace Tavo
