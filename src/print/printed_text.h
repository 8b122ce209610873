#pragma once
// The editor's text laid out for a printer: the same wrapping as on screen, but measured with
// the editor's font on the printer, and painted line by line with the colours of the syntax
// rules.
#include "editor/plus_memo.h"

#include <QFont>
#include <QTextCharFormat>

#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace vq {

// A stretch of a paragraph's bytes drawn with its own format (colour, weight, style).
struct ByteRun {
    int from = 0;
    int to = 0;
    QTextCharFormat format;
};
// The runs of one paragraph, in byte order; bytes no run covers are drawn plain.
using RunSource = std::function<std::vector<ByteRun>(std::int64_t paragraph)>;

// The editor's font as it prints: a size given in screen pixels becomes the same size in
// points, so the printed text is as large on paper as on screen.
QFont printFont(const QFont &screenFont);

class PrintedText {
public:
    explicit PrintedText(const TPlusMemo &memo, RunSource runs = {});
    ~PrintedText();

    // Lays the text out for `device` with `width` device pixels (wrapping when the editor
    // wraps). With no device the layout is dropped.
    void layOut(QPaintDevice *device, const QFont &font, qreal width, bool wrap);
    std::int64_t lineCount() const { return std::int64_t(lines_.size()); }
    // Draws one laid-out line with its top-left at `topLeft`.
    void paintLine(std::int64_t line, QPainter &painter, QPointF topLeft) const;
    // The font's height on the device plus 1.
    int lineHeight() const { return lineHeight_; }

private:
    struct LineRef {
        std::size_t para;
        int lineInPara;
    };
    const TPlusMemo &memo_;
    RunSource runs_;
    std::vector<std::unique_ptr<QTextLayout>> paras_;
    std::vector<LineRef> lines_;
    int lineHeight_ = 0;
};

} // namespace vq
