/*
 * Decides from the environment whether text goes in and out as UTF-8, asking the C library's
 * locale first and searching the locale's name, in any letter case, when newlocale cannot build
 * it.
 */
#include "common/utf8_locale.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>

bool name_says_utf8(const char* value)
{
    std::string lower;
    for (const char* c = value; *c != '\0'; ++c)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

bool locale_is_utf8()
{
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            break;
        value = nullptr;
    }
    if (value == nullptr)
        return false;
    const locale_t locale = newlocale(LC_CTYPE_MASK, value, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return name_says_utf8(value);
    const char* codeset = nl_langinfo_l(CODESET, locale);
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    // The string from nl_langinfo_l belongs to the locale object, so the comparison has to be
    // finished before that object is freed.
    freelocale(locale);
    return utf8;
}
