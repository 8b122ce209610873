/*
 * Converts the highlighter's colour runs for a paragraph into ByteRuns with character formats for
 * PrintedText. It also maps the editor's colour values to printable colours.
 */
#include "print/syntax_runs.h"

#include <QGuiApplication>
#include <QPalette>

namespace vq {

QColor printColor(std::uint32_t color)
{
    // Only the highlighted-text system colour is looked up in the palette; every other system
    // colour prints as white.
    if (isSystemColor(color)) {
        const QPalette pal = QGuiApplication::palette();
        switch (color) {
        case clHighlightText: return pal.color(QPalette::HighlightedText);
        default: return Qt::white; // the window background: on paper, the paper
        }
    }
    // The low byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(color & 0xff), int((color >> 8) & 0xff), int((color >> 16) & 0xff));
}

RunSource syntaxRuns(TPlusMemo &memo)
{
    // The memo is captured by reference, so it must outlive the returned source. The runs are
    // fetched afresh on every call.
    return [&memo](std::int64_t paragraph) {
        std::vector<ByteRun> out;
        for (const ColourRun &run : memo.highlighter().runsOf(paragraph)) {
            const RunLook look = lookOf(run, memo.HighlightColor(), memo.HighlightBackgnd());
            QTextCharFormat f;
            if (look.hasText)
                f.setForeground(printColor(look.text));
            if (look.hasBackgnd)
                f.setBackground(printColor(look.backgnd));
            // The alternative font also fixes the size at 8 points.
            if (look.style & fsAltFont) {
                f.setFontFamilies({QStringLiteral("MS Sans Serif")});
                f.setFontPointSize(8);
            }
            if (look.style & fsBold)
                f.setFontWeight(QFont::Bold);
            if (look.style & fsItalic)
                f.setFontItalic(true);
            if (look.style & fsUnderline)
                f.setFontUnderline(true);
            if (look.style & fsStrikeOut)
                f.setFontStrikeOut(true);
            out.push_back({int(run.from), int(run.to), f});
        }
        return out;
    };
}

} // namespace vq
