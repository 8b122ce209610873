/*
 * Maps Latin-1 codes to HTML entities and builds, once, the fixed list of palette buttons that the
 * Extended Characters dialog lays out. exCharacters walks a hand-ordered grid of codes and gives
 * each entry its row and column. Each entry takes its caption and HTML either from a special case
 * or from latin1Entity. The list and the name table are function statics, so every call returns
 * the same objects.
 */
#include "insert/ex_characters.h"

#include <stdexcept>

namespace vq {

std::string latin1Entity(int code)
{
    // The index is the code minus 192, so the 64 names cover 192..255 in order: 196 gives index 4,
    // "Auml", returned as "&Auml;".
    static const char *const names[64] = {
        "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig", "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc", "Iuml",
        "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",  "times",
        "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN", "szlig",
        "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig", "ccedil",
        "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc", "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",  "divide",
        "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn", "yuml",
    };
    // A code outside the table throws instead of indexing past either end of the array.
    if (code < 192 || code > 255)
        throw std::out_of_range("No entity for character " + std::to_string(code));
    return std::string("&") + names[code - 192] + ";";
}

const std::vector<ExCharacter> &exCharacters()
{
    // The palette's rows by character code; 0 is the "tm" button. Some neighbours are swapped
    // and 215, 238 and 247 are missing: that is the palette people know.
    static const std::vector<std::vector<int>> rows{
        {'"', 174, 169, 0, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205},
        {206, 207, 208, 209, 210, 211, 212, 213, 214, 216, 218, 217, 219, 220, 221, 222, 223, 225},
        {224, 226, 227, 228, 229, 230, 231, 233, 232, 234, 235, 236, 237, 239, 240, 241, 243, 242},
        {245, 244, 246, 248, 249, 250, 251, 252, 253, 254, 255},
    };
    // Built on the first call only; the reference returned stays valid for the rest of the
    // program.
    static const std::vector<ExCharacter> all = [] {
        std::vector<ExCharacter> v;
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c) {
                const int code = rows[r][c];
                ExCharacter x;
                x.row = r;
                x.column = c;
                // The four codes below 192 need captions and HTML of their own, because
                // latin1Entity would throw for them.
                if (code == '"') {
                    x.caption = "\"";
                    x.html = "&quot;";
                } else if (code == 174) {
                    x.caption = "\xAE";
                    x.html = "&reg;";
                } else if (code == 169) {
                    x.caption = "\xA9";
                    x.html = "&copy;";
                } else if (code == 0) {
                    x.caption = "tm";
                    x.html = "<SUP>tm</SUP>";
                } else {
                    // Every code left here lies in 192..255, so building the list never throws.
                    x.caption = std::string(1, char(code));
                    x.html = latin1Entity(code);
                }
                v.push_back(std::move(x));
            }
        return v;
    }();
    return all;
}

} // namespace vq
