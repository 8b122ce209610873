#pragma once
// The own search engine: a script with one description, keyword and URL per page, the
// functions that search them and write the result page, and a search bar.
#include <string>
#include <string_view>

namespace vq {

struct SearchEntry {
    std::string description, keywords, url;
};

// The number the next entry gets: the counter's text plus the step's, as decimal text.
std::string nextSearchEntryNumber(std::string_view counter, std::string_view step);
// The three lines of entry `number`, each followed by an empty line, ready to be appended to
// the collected entries. Quotes and backslashes are escaped so the script stays whole.
std::string searchEntryLines(std::string_view number, const SearchEntry &entry);

// The script's opening block and its closing block with the functions and the search bar.
const std::string &searchEngineOpening();
const std::string &searchEngineClosing();
// Opening, the collected entries and closing, nothing between them.
std::string composeSearchEngine(std::string_view entries);

} // namespace vq
