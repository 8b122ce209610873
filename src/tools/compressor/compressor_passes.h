#pragma once
// The text passes of the HTML compressor. Each pass reads the text once from the front and
// writes its result behind the read position in the same block, so it runs in linear time
// and needs no second copy of a large file.
#include <string>
#include <string_view>

namespace vq {

// Which pass groups run; all on by default.
struct CompressorOptions {
    bool SimpleTags = true; // short tag names
    bool Center = true;     // centred paragraphs to centre tags
    bool InvCommas = true;  // double quotes inside tags
    bool Spaces = true;     // space runs
    bool Returns = true;    // doubled line-break characters
    bool AllReturns = true; // every removable line break (wins over Returns)
    bool Webbots = true;    // webbot comment tags, while line breaks are removed
};

// The option of that name ("SimpleTags", "Center"...), or null.
bool CompressorOptions::*compressorOption(std::string_view name);

// Runs the pass groups in their order on `text` (bytes).
void compressHtml(std::string &text, const CompressorOptions &options);

// The single passes, in the order compressHtml runs them.
void removeTagQuotes(std::string &text);

struct ReplaceRule {
    const char *find;    // lower case
    const char *replace; // empty: removal of a line break
    bool skipTextareaAndPre;
    bool skipScript;
};
void replaceAll(std::string &text, const ReplaceRule &rule, bool removeWebbots);
void collapseSpaces(std::string &text);
void shortenTags(std::string &text);

void centreParagraphs(std::string &text, const char *opener);

} // namespace vq
