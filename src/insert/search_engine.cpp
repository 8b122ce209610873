/*
 * Builds the own search engine script. Entry numbers are computed from decimal text, and each
 * entry becomes three quoted assignments. The result is the embedded opening, then the entries,
 * then the embedded closing.
 */
#include "insert/search_engine.h"

#include "insert/snippets.h"

#include <charconv>

namespace vq {

namespace {

long long number(std::string_view text)
{
    long long n = 0;
    // Text that does not start with a number leaves n at 0, and so does empty text. For example,
    // counter "-1" and step "1" give "0".
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Only quotes and backslashes get a backslash; a line break inside a field is copied as it
        // is.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

std::string nextSearchEntryNumber(std::string_view counter, std::string_view step)
{
    return std::to_string(number(counter) + number(step));
}

std::string searchEntryLines(std::string_view n, const SearchEntry &e)
{
    const std::string index = "[" + std::string(n) + "]=";
    return "description" + index + quoted(e.description) + "\r\n\r\nkeyword" + index +
           quoted(e.keywords) + "\r\n\r\nurl" + index + quoted(e.url) + "\r\n\r\n";
}

const std::string &searchEngineOpening()
{
    static const std::string text = embeddedBlock("search_engine_open.txt");
    return text;
}

const std::string &searchEngineClosing()
{
    static const std::string text = embeddedBlock("search_engine_close.txt");
    return text;
}

std::string composeSearchEngine(std::string_view entries)
{
    return searchEngineOpening() + std::string(entries) + searchEngineClosing();
}

} // namespace vq
