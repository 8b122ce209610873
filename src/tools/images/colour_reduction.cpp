/*
 * Reduces an 0xAARRGGBB picture to an indexed one. Pixels with alpha below 128 are set aside and
 * map to one extra palette slot placed after the colours. The two truncate methods build a fixed
 * grid palette and index each channel through a lookup table. The other methods first gather the
 * distinct opaque colours with their counts and keep them all if they fit the budget: 256, or 255
 * with a transparent slot. Otherwise they pick a palette by frequency, median cut or 32-level
 * cells, and every pixel is then mapped to its nearest palette entry.
 */
#include "tools/images/colour_reduction.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

namespace vq {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFF;

// Alpha 0 to 127 counts as transparent and 128 to 255 as opaque, so 0x80xxxxxx is opaque.
bool transparent(std::uint32_t argb) { return (argb >> 24) < 128; }
GifColor colourOf(std::uint32_t rgb)
{
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
}

// One distinct opaque colour, alpha stripped, with its pixel count.
struct Use {
    std::uint32_t rgb;
    std::uint64_t count;
};

// The opaque colours in order of first appearance, with how often each is used.
std::vector<Use> histogram(const RgbaPicture &p, bool &anyTransparent)
{
    std::unordered_map<std::uint32_t, std::size_t> at;
    std::vector<Use> uses;
    anyTransparent = false;
    for (const std::uint32_t px : p.pixels) {
        if (transparent(px)) {
            anyTransparent = true;
            continue;
        }
        // `at` maps a colour to its slot in `uses`, so the vector keeps first-appearance order,
        // which the later stable sorts rely on to break ties.
        const auto [it, added] = at.try_emplace(px & kRgb, uses.size());
        if (added)
            uses.push_back({px & kRgb, 0});
        ++uses[it->second].count;
    }
    return uses;
}

int distance(GifColor a, GifColor b)
{
    // The uint8 fields promote to int, so differences may be negative; the largest result,
    // 3*255*255, fits easily.
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// A picture of `p`'s size over `palette`, with a transparent slot after it when needed;
// `indexOf` gives each opaque pixel's index.
template <class IndexOf>
IndexedPicture indexPixels(const RgbaPicture &p, GifPalette palette, bool anyTransparent,
                           IndexOf indexOf)
{
    IndexedPicture out;
    out.width = p.width;
    out.height = p.height;
    out.palette = std::move(palette);
    if (anyTransparent) {
        // The transparent slot is the index just past the colours, for example 255 after 255
        // colours; keeping the budget at 255 is what lets it fit in a byte.
        out.transparentIndex = int(out.palette.size());
        out.palette.push_back({0, 0, 0});
    }
    out.pixels.reserve(p.pixels.size());
    for (const std::uint32_t px : p.pixels)
        out.pixels.push_back(transparent(px) ? std::uint8_t(out.transparentIndex) : indexOf(px));
    return out;
}

// Maps every pixel to its nearest palette colour; one search per distinct colour.
IndexedPicture mapToPalette(const RgbaPicture &p, const GifPalette &palette, bool anyTransparent)
{
    // Results are cached by RGB, so each distinct colour costs only one linear search over the
    // palette.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    return indexPixels(p, palette, anyTransparent, [&](std::uint32_t px) {
        const auto [it, added] = nearest.try_emplace(px & kRgb, 0);
        if (added)
            it->second = std::uint8_t(nearestColour(palette, colourOf(px)));
        return it->second;
    });
}

GifPalette mostUsed(std::vector<Use> uses, std::size_t budget)
{
    // The sort is stable, so colours with equal counts keep their first-appearance order.
    std::stable_sort(uses.begin(), uses.end(),
                     [](const Use &a, const Use &b) { return a.count > b.count; });
    GifPalette palette;
    for (std::size_t i = 0; i < std::min(budget, uses.size()); ++i)
        palette.push_back(colourOf(uses[i].rgb));
    return palette;
}

GifColor meanOf(std::vector<Use>::const_iterator from, std::vector<Use>::const_iterator to)
{
    // The sums are weighted by count and kept in 64 bits, so large pictures do not overflow them.
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (auto it = from; it != to; ++it) {
        const GifColor c = colourOf(it->rgb);
        r += c.r * it->count;
        g += c.g * it->count;
        b += c.b * it->count;
        n += it->count;
    }
    // Adding n/2 before dividing rounds to nearest. n is never zero here: every box and cell
    // passed in holds at least one colour, and each colour has a count of at least 1.
    return {std::uint8_t((r + n / 2) / n), std::uint8_t((g + n / 2) / n),
            std::uint8_t((b + n / 2) / n)};
}

// Median cut: the box with the widest channel is split at its weighted median until there are
// `budget` boxes; each box gives its mean colour.
GifPalette medianCut(std::vector<Use> uses, std::size_t budget)
{
    struct Box {
        std::size_t from, to;
        int channel = 0, range = 0;
    };
    // Channel 0 is red (bits 16 to 23), 1 is green and 2 is blue.
    auto channelOf = [](std::uint32_t rgb, int ch) { return int((rgb >> (16 - 8 * ch)) & 0xFF); };
    auto measure = [&](Box &box) {
        // Starting at -1 means every box records a channel, even a box of one colour whose range
        // is 0.
        box.range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.from; i < box.to; ++i) {
                lo = std::min(lo, channelOf(uses[i].rgb, ch));
                hi = std::max(hi, channelOf(uses[i].rgb, ch));
            }
            if (hi - lo > box.range) {
                box.range = hi - lo;
                box.channel = ch;
            }
        }
    };
    std::vector<Box> boxes{{0, uses.size()}};
    measure(boxes[0]);
    while (boxes.size() < budget) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
            return a.range < b.range;
        });
        // The loop stops early once no box can be split any further, so the palette may come out
        // shorter than the budget.
        if (widest->range <= 0)
            break;
        Box box = *widest;
        // Only the box's own slice is sorted, which leaves the other boxes' slices of `uses` in
        // place.
        std::sort(uses.begin() + std::ptrdiff_t(box.from), uses.begin() + std::ptrdiff_t(box.to),
                  [&](const Use &a, const Use &b) {
                      return channelOf(a.rgb, box.channel) < channelOf(b.rgb, box.channel);
                  });
        std::uint64_t total = 0, seen = 0;
        for (std::size_t i = box.from; i < box.to; ++i)
            total += uses[i].count;
        // The cut falls at the first point where the counts so far reach half the total, but never
        // past to-1, so both halves keep at least one colour. For example, counts 5,1,1,1 (total
        // 8) give seen 5 after the first entry; 10 >= 8, so the cut is from+1.
        std::size_t cut = box.from + 1;
        for (std::size_t i = box.from; i + 1 < box.to; ++i) {
            seen += uses[i].count;
            cut = i + 1;
            if (seen * 2 >= total)
                break;
        }
        // The low half replaces the split box and the high half is appended; `widest` is written
        // before push_back, which may move the vector.
        Box low{box.from, cut}, high{cut, box.to};
        measure(low);
        measure(high);
        *widest = low;
        boxes.push_back(high);
    }
    GifPalette palette;
    for (const Box &box : boxes)
        palette.push_back(
            meanOf(uses.begin() + std::ptrdiff_t(box.from), uses.begin() + std::ptrdiff_t(box.to)));
    return palette;
}

// The most used cells of a 32x32x32 grid, each standing for the mean of its colours.
GifPalette tripel(const std::vector<Use> &uses, std::size_t budget)
{
    std::unordered_map<std::uint32_t, std::vector<Use>> cells;
    std::vector<std::uint32_t> order;
    for (const Use &u : uses) {
        // Keeps the top 5 bits of each channel. For example, 0xFF8040 >> 3 is 0x1FF008, which the
        // mask turns into 0x1F1008.
        const std::uint32_t cell = (u.rgb >> 3) & 0x1F1F1F;
        auto [it, added] = cells.try_emplace(cell);
        if (added)
            order.push_back(cell);
        it->second.push_back(u);
    }
    std::vector<Use> cellUses;
    for (const std::uint32_t cell : order) {
        std::uint64_t n = 0;
        for (const Use &u : cells[cell])
            n += u.count;
        // A cell's key is stored in Use's rgb field, and its count is the sum over the cell's
        // colours.
        cellUses.push_back({cell, n});
    }
    std::stable_sort(cellUses.begin(), cellUses.end(),
                     [](const Use &a, const Use &b) { return a.count > b.count; });
    GifPalette palette;
    for (std::size_t i = 0; i < std::min(budget, cellUses.size()); ++i) {
        const std::vector<Use> &members = cells[cellUses[i].rgb];
        // Each chosen cell gives the count-weighted mean of its actual colours, not the cell's
        // corner.
        palette.push_back(meanOf(members.begin(), members.end()));
    }
    return palette;
}

IndexedPicture truncateToGrid(const RgbaPicture &p, int reds, int greens, int blues,
                              bool anyTransparent)
{
    GifPalette palette;
    for (int r = 0; r < reds; ++r)
        for (int g = 0; g < greens; ++g)
            for (int b = 0; b < blues; ++b)
                palette.push_back({gridLevel(r, reds), gridLevel(g, greens), gridLevel(b, blues)});
    // The nearest level of each channel on its own is the nearest grid point; ties go down.
    auto nearestSteps = [](int levels) {
        // The step only moves forward as v rises, because grid levels increase. For 6 levels (0,
        // 51, 102, ...), v = 25 stays at step 0 and v = 26 moves to step 1.
        std::array<int, 256> steps{};
        for (int v = 0, s = 0; v < 256; ++v) {
            while (s + 1 < levels &&
                   std::abs(gridLevel(s + 1, levels) - v) < std::abs(gridLevel(s, levels) - v))
                ++s;
            steps[std::size_t(v)] = s;
        }
        return steps;
    };
    const std::array<int, 256> redSteps = nearestSteps(reds), greenSteps = nearestSteps(greens),
                               blueSteps = nearestSteps(blues);
    return indexPixels(p, std::move(palette), anyTransparent, [&](std::uint32_t px) {
        const GifColor c = colourOf(px);
        // The index follows the palette's nesting, red outermost and blue innermost; in the 7x8x4
        // grid, steps (1,2,3) give (1*8+2)*4+3 = 43.
        return std::uint8_t((redSteps[c.r] * greens + greenSteps[c.g]) * blues + blueSteps[c.b]);
    });
}

} // namespace

int nearestColour(const GifPalette &palette, GifColor colour)
{
    int best = -1;
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (best < 0 || distance(palette[i], colour) < distance(palette[std::size_t(best)], colour))
            best = int(i);
    return best;
}

std::uint8_t gridLevel(int step, int levels)
{
    // Rounds step*255/(levels-1) to nearest, so levels must be at least 2. For example, step 3 of
    // 7 gives (1530+6)/12 = 128.
    return std::uint8_t((step * 255 * 2 + levels - 1) / (2 * (levels - 1)));
}

IndexedPicture reduceColours(const RgbaPicture &picture, ColourReduction method)
{
    bool anyTransparent = false;
    // The grids skip the histogram and only need to know whether any pixel is transparent.
    if (method == ColourReduction::Truncate784 || method == ColourReduction::Truncate666) {
        for (const std::uint32_t px : picture.pixels)
            anyTransparent = anyTransparent || transparent(px);
        return method == ColourReduction::Truncate784
                   ? truncateToGrid(picture, 7, 8, 4, anyTransparent)
                   : truncateToGrid(picture, 6, 6, 6, anyTransparent);
    }
    std::vector<Use> uses = histogram(picture, anyTransparent);
    // One slot is held back for transparency, so the palette plus that slot never exceeds 256
    // entries.
    const std::size_t budget = anyTransparent ? 255 : 256;
    GifPalette palette;
    if (uses.size() <= budget) {
        for (const Use &u : uses)
            palette.push_back(colourOf(u.rgb));
    } else if (method == ColourReduction::FrequencyOfUse) {
        palette = mostUsed(std::move(uses), budget);
    } else if (method == ColourReduction::Quantizing) {
        palette = medianCut(std::move(uses), budget);
    } else {
        // tripel takes `uses` by reference, since it does not reorder them.
        palette = tripel(uses, budget);
    }
    if (palette.empty())
        palette.push_back({0, 0, 0}); // a wholly transparent picture still needs a colour
    return mapToPalette(picture, palette, anyTransparent);
}

} // namespace vq
