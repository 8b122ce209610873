/*
 * Decodes each memo paragraph, turning its byte runs into character formats, and lays it out with
 * the printer's metrics. A flat list of printed lines points into the per-paragraph layouts.
 * printFont supplies the font, and layOut must run before lineCount or paintLine give anything.
 * The memo and the run source are read only during layOut.
 */
#include "print/printed_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

namespace vq {

QFont printFont(const QFont &screenFont)
{
    QFont f = screenFont;
    if (f.pixelSize() > 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        // Pixels become points at 72 per inch of the primary screen's dpi, with 96 as the
        // fallback; 16 px at 96 dpi gives 12 pt.
        f.setPointSizeF(f.pixelSize() * 72.0 / (dpi > 0 ? dpi : 96.0));
    }
    return f;
}

PrintedText::PrintedText(const TPlusMemo &memo, RunSource runs)
    : memo_(memo), runs_(std::move(runs))
{}

PrintedText::~PrintedText() = default;

void PrintedText::layOut(QPaintDevice *device, const QFont &font, qreal width, bool wrap)
{
    paras_.clear();
    lines_.clear();
    if (!device)
        return;
    const QFontMetricsF fm(font, device);
    // Rounded up and then one more, so a font height of 14.2 gives a line height of 16.
    lineHeight_ = int(std::ceil(fm.height())) + 1;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(8 * fm.horizontalAdvance(QLatin1Char(' ')));

    const std::int64_t count = memo_.ParagraphCount();
    paras_.reserve(std::size_t(count));
    for (std::int64_t p = 0; p < count; ++p) {
        const std::string bytes = memo_.Paragraph(p);
        // Decode run by run, so byte offsets of the runs map onto the decoded text whatever
        // the encoding.
        QString text;
        QList<QTextLayout::FormatRange> formats;
        int at = 0;
        if (runs_) {
            for (const ByteRun &r : runs_(p)) {
                // Clamping keeps each slice inside the paragraph and after the bytes already
                // decoded, so overlapping or overlong runs are cut, not read out of range. With 10
                // bytes, at = 4 and a run of 2..12, the run becomes 4..10.
                const int from = std::clamp(r.from, at, int(bytes.size()));
                const int to = std::clamp(r.to, from, int(bytes.size()));
                text += memo_.codec().decode(std::string_view(bytes).substr(at, from - at));
                const int start = int(text.size());
                text += memo_.codec().decode(std::string_view(bytes).substr(from, to - from));
                // A run that decodes to no characters gets no format range.
                if (text.size() > start)
                    formats.append({start, int(text.size()) - start, r.format});
                at = to;
            }
        }
        // These are the bytes after the last run, or the whole paragraph when there is no run
        // source.
        text += memo_.codec().decode(std::string_view(bytes).substr(at));

        auto layout = std::make_unique<QTextLayout>(text, font, device);
        layout->setTextOption(option);
        layout->setFormats(formats);
        layout->beginLayout();
        int n = 0;
        for (;;) {
            // Each line is recorded as (paragraph, line within it), so a document-wide line number
            // indexes lines_ directly.
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width); // without wrapping the whole paragraph stays one line
            // Every line sits at its layout's origin, so paintLine's topLeft alone decides where
            // it lands on the page.
            line.setPosition(QPointF(0, 0));
            lines_.push_back({paras_.size(), n++});
        }
        layout->endLayout();
        if (n == 0) // an empty paragraph is still one printed line
            lines_.push_back({paras_.size(), -1});
        // The layout is kept alive because paintLine draws its lines from it later.
        paras_.push_back(std::move(layout));
    }
}

void PrintedText::paintLine(std::int64_t line, QPainter &painter, QPointF topLeft) const
{
    if (line < 0 || line >= lineCount())
        return;
    const LineRef ref = lines_[std::size_t(line)];
    // The placeholder for an empty paragraph counts as a line but draws nothing.
    if (ref.lineInPara < 0)
        return;
    const QTextLayout &layout = *paras_[ref.para];
    layout.lineAt(ref.lineInPara).draw(&painter, topLeft);
}

} // namespace vq
