/*
 * Builds, once, the Cookies menu table from stored cookie script templates. Each entry pairs a
 * menu name with its script and whether it goes to the window's own editor. The name-and-count
 * entry reuses the Cookie4 template with one blank line added.
 */
#include "scripts/cookie_scripts.h"

#include "scripts/script_templates.h"

namespace vq {

namespace {
// The name-and-count script again, with one more empty line after its second line.
std::string withExtraLine(std::string script)
{
    // The blank line goes right after the second CRLF, so "a\r\nb\r\nc" becomes "a\r\nb\r\n\r\nc".
    const std::size_t first = script.find("\r\n");
    const std::size_t second = script.find("\r\n", first + 2);
    return script.insert(second + 2, "\r\n");
}
} // namespace

const std::vector<CookieEntry> &cookieEntries()
{
    // Only the first three entries go to the window's own editor; the rest take the insertion
    // field.
    static const std::vector<CookieEntry> entries{
        {"BakeCookie1", scriptTemplate("cookies/Cookie1"), true},
        {"TryCookie1", scriptTemplate("cookies/Cookie2"), true},
        {"TasteCookie1", scriptTemplate("cookies/Cookie3"), true},
        {"Visitor1", scriptTemplate("cookies/Cookie4"), false},
        {"Rememberyournameandcountthenumberoftimesyouvisit1",
         withExtraLine(scriptTemplate("cookies/Cookie4")), false},
        {"Messageoralertboxonthefirstvisittoapage1", scriptTemplate("cookies/Cookie6"), false},
        {"PersonalGreeting1", scriptTemplate("cookies/Cookie7"), false},
        {"HitCounter1", scriptTemplate("cookies/Cookie8"), false},
        {"ViewingaCookie1", scriptTemplate("cookies/Cookie11"), false},
        {"deleteCookie1", scriptTemplate("cookies/Cookie12"), false},
        {"ColorCookie1", scriptTemplate("cookies/Cookie14"), false},
    };
    return entries;
}

} // namespace vq
