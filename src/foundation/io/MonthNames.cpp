/*
 * Finds month names through the C library's calls on a separate locale object, with English as the
 * fallback at each step. FromEnvironment only picks the locale's name; ForLocale does the lookup.
 */
#include "src/foundation/io/MonthNames.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace Tavo {

const MonthNames::Names& MonthNames::English() {
    static const Names names = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
    return names;
}

MonthNames::Names MonthNames::ForLocale(std::string_view locale) {
    if (locale.empty()) return English();
    const std::string name(locale);
    // The LC_CTYPE part is needed too, since CODESET is read from it.
    locale_t object = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (object == static_cast<locale_t>(0)) return English();
    // Starting from English means a month the locale leaves empty still has a name.
    Names names = English();
    const char* codeset = nl_langinfo_l(CODESET, object);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0) {
        static constexpr nl_item kMonths[] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                              MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
        for (size_t i = 0; i < names.size(); ++i)
            if (const char* month = nl_langinfo_l(kMonths[i], object); month && *month) names[i] = month;
    }
    // The texts belong to the locale object; names already holds copies.
    freelocale(object);
    return names;
}

MonthNames::Names MonthNames::FromEnvironment() {
    // An empty variable counts as unset. The first filled one decides, even if its locale then
    // falls back to English.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return ForLocale(value);
    return English();
}

}  // namespace Tavo
