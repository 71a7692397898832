#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Tavo {

// The full month names, January first, in the language of the device's time settings. Only reads a locale
// object of its own: the process locale (number formatting everywhere else) is never changed.
class MonthNames {
public:
    using Names = std::array<std::string, 12>;
    using Source = std::function<Names()>;

    static const Names& English();
    // The names of an installed locale such as "de_DE.UTF-8"; English when it is not installed, is not
    // UTF-8 (the names become file names), or names none.
    static Names ForLocale(std::string_view locale);
    // The first of LC_ALL, LC_TIME and LANG that is set, as the C library reads them.
    static Names FromEnvironment();
};

}  // namespace Tavo
