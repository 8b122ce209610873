/*
 * Builds repeatable HTML-like test text from a seeded Mersenne Twister and provides the checks the
 * benchmark compares across engines. The hash and the line count both treat CR LF, LF CR, a lone
 * CR and a lone LF as one break, so engines that store breaks differently still agree. It also
 * reads resident memory from /proc and writes bytes to disk unchanged.
 */
#include "bench_data.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {
// "class" is kept out of the word list: it appears only between spaces, where every engine's
// idea of a whole word agrees, so find-all hit counts can be compared.
const char *const kWords[] = {"alpha", "beta", "item", "style", "value", "text",
                              "page",  "menu", "link", "table", "cell",  "row"};
const char *const kTags[] = {"div", "span", "p", "td", "li", "a"};
} // namespace

std::string generateHtml(std::size_t bytes, Breaks breaks, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string out;
    out.reserve(bytes + 128);
    char buf[160];
    std::size_t line = 0;
    // The loop stops once the size reaches `bytes`, so the result can overshoot by at most one
    // line plus its break.
    while (out.size() < bytes) {
        // The moduli 6 and 12 are the sizes of kTags and kWords, so adding a word or a tag means
        // changing the matching modulus here.
        const char *tag = kTags[rng() % 6];
        const char *w1 = kWords[rng() % 12];
        const char *w2 = kWords[rng() % 12];
        const char *w3 = kWords[rng() % 12];
        int n;
        // Four line shapes are chosen at random: a titled element, an indented element with an id
        // and the word class, an HTML comment, and a tab-indented element with punctuation.
        switch (rng() % 4) {
        case 0:
            n = std::snprintf(buf, sizeof buf, "<%s title=\"%s %s\">%s %s, %s %u</%s>", tag, w1, w3,
                              w2, w3, w1, unsigned(rng() % 100000), tag);
            break;
        case 1:
            n = std::snprintf(buf, sizeof buf, "  <%s id=\"%s%u\">\"%s\" class %s %s, %s</%s>", tag,
                              w1, unsigned(rng() % 1000), w2, w1, w3, w2, tag);
            break;
        case 2:
            n = std::snprintf(buf, sizeof buf, "<!-- %s %s %s, %s comment line %u -->", w1, w2, w3,
                              w1, unsigned(rng() % 100000));
            break;
        default:
            n = std::snprintf(buf, sizeof buf, "\t<%s>%s, %s: %s %s, %s; %u.</%s>", tag, w1, w2, w1,
                              w3, w2, unsigned(rng() % 1000000), tag);
            break;
        }
        out.append(buf, std::size_t(n));
        switch (breaks) {
        case Breaks::CrLf: out += "\r\n"; break;
        case Breaks::Lf: out += "\n"; break;
        case Breaks::Mixed: out += (line % 3 == 0) ? "\n" : "\r\n"; break;
        }
        ++line;
    }
    return out;
}

std::string generateSingleLine(std::size_t bytes, unsigned seed)
{
    // Generating with LF and turning each LF into a space keeps the LF data set's length and text
    // for the same seed.
    std::string s = generateHtml(bytes, Breaks::Lf, seed);
    for (char &c : s)
        if (c == '\n')
            c = ' ';
    return s;
}

std::uint64_t textHash(std::string_view t)
{
    // Each byte is folded in by xor and then multiply, starting from a fixed 64-bit value, and
    // every break is fed in as a single LF byte.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\r' || c == '\n') {
            // A CR followed by LF, or an LF followed by CR, is skipped as one break, while two
            // equal characters (CR CR, LF LF) stay two breaks. For example "a\r\n\nb" hashes like
            // "a\n\nb".
            if (i + 1 < t.size() && (t[i + 1] == '\r' || t[i + 1] == '\n') && t[i + 1] != c)
                ++i;
            mix('\n');
        } else {
            mix(static_cast<unsigned char>(c));
        }
    }
    return h;
}

std::int64_t lineCount(std::string_view t)
{
    // Starting at 1 gives empty text one line and makes a trailing break add an empty last line,
    // so "a\r\nb\n" gives 3.
    std::int64_t n = 1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\r' || c == '\n') {
            if (i + 1 < t.size() && (t[i + 1] == '\r' || t[i + 1] == '\n') && t[i + 1] != c)
                ++i;
            ++n;
        }
    }
    return n;
}

long residentKb()
{
    long size = 0, resident = 0;
    // The second field of statm is resident pages. A missing file or a failed read leaves it at 0,
    // so the result is 0.
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void writeFile(const std::string &path, std::string_view bytes)
{
    // Binary mode writes CR LF and NUL bytes exactly as given. The stream check after the write
    // catches both an open failure and a write failure.
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

} // namespace bench
