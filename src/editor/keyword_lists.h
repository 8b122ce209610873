#pragma once
// The editor's colouring rules as data: keywords that mark single words or symbols, and
// start/stop keys that mark spans (comments, strings, script blocks). Each entry keeps its
// text twice, unchanged and upper-cased, so case-blind matching needs no folding at run time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// 0x00BBGGRR; values with the top bit set name system colours.
using TColor = std::uint32_t;
constexpr TColor clWindow = 0x80000005;        // window background
constexpr TColor clHighlightText = 0x8000000E; // selected text
constexpr TColor clRed = 0x000000FF;
constexpr bool isSystemColor(TColor c) { return (c & 0x80000000u) != 0; }

// Option bits of an entry.
enum : std::uint8_t { woMatchCase = 1, woWholeWordsOnly = 2 };
// Style bits of an entry.
enum : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
    fsHighlight = 16,
    fsAltFont = 32,
};

// What a rule gives the text it marks.
struct TKeyInfo {
    std::uint8_t Options = 0;
    std::uint8_t Style = 0;
    std::int16_t ContextNumber = 0;
    std::int16_t Cursor = 0; // 0: the default arrow
    TColor Backgnd = 0;      // 0: none, drawn transparently
    TColor Foregnd = 0;      // both 0: the rule sets no colour
    bool matchCase() const { return Options & woMatchCase; }
    bool wholeWords() const { return Options & woWholeWordsOnly; }
};

struct TKeywordEntry {
    std::string Keyword;
    std::string UpperKeyword;
    TKeyInfo Info;
};

struct TStartStopKeyEntry {
    std::string StartKey, StopKey;
    std::string UpperStartKey, UpperStopKey;
    TKeyInfo Info;
    bool EndsAtParagraphEnd = false;
};

// ASCII upper case; other bytes stay as they are, like the editor's find.
std::string upperAscii(std::string_view s);

class TKeywordList {
public:
    void Add(std::string keyword, std::uint8_t options, std::uint8_t style, std::int16_t context,
             std::int16_t cursor, TColor backgnd, TColor foregnd);
    // Groups of seven items: text, options, style, context, cursor, background, foreground.
    // Throws std::invalid_argument on a malformed list.
    static TKeywordList fromStrings(const std::vector<std::string> &items);
    std::vector<std::string> toStrings() const;

    int Count() const { return int(entries_.size()); }
    const TKeywordEntry &operator[](int i) const { return entries_[size_t(i)]; }
    const std::vector<TKeywordEntry> &entries() const { return entries_; }
    int MaxLength() const { return maxLength_; }
    void Clear()
    {
        entries_.clear();
        maxLength_ = 0;
    }

private:
    std::vector<TKeywordEntry> entries_;
    int maxLength_ = 0;
};

class TStartStopKeyList {
public:
    void Add(std::string start, std::string stop, std::uint8_t options, std::uint8_t style,
             std::int16_t context, std::int16_t cursor, TColor backgnd, TColor foregnd,
             bool endsAtParagraphEnd);
    // Groups of nine items: start, stop, the six numbers, "False" or "True".
    static TStartStopKeyList fromStrings(const std::vector<std::string> &items);
    std::vector<std::string> toStrings() const;

    int Count() const { return int(entries_.size()); }
    const TStartStopKeyEntry &operator[](int i) const { return entries_[size_t(i)]; }
    const std::vector<TStartStopKeyEntry> &entries() const { return entries_; }
    int MaxLength() const { return maxLength_; } // longest start or stop key
    void Clear()
    {
        entries_.clear();
        maxLength_ = 0;
    }

private:
    std::vector<TStartStopKeyEntry> entries_;
    int maxLength_ = 0;
};

// One editor's complete colouring configuration.
struct RuleSet {
    TKeywordList Keywords;
    TStartStopKeyList StartStopKeys;
    std::string Separators{"\t ,.:;"};
    bool empty() const { return Keywords.Count() == 0 && StartStopKeys.Count() == 0; }
};

// The document editor's rules (also the script editors and sample windows).
const RuleSet &ruleSetA();
// The rules of the "Insert File" dialog's editor.
const RuleSet &ruleSetB();

} // namespace vq
