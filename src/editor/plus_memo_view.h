#pragma once
// The on-screen editor control: paints a TPlusMemo, wraps it to the viewport and turns keys
// and mouse input into model commands. The model outlives the view.
#include "editor/plus_memo.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPalette>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace vq {
class ByteMetrics;
class WrapLayout;
// A rule colour as the screen shows it; system colours come from the palette.
QColor toQColor(TColor c, const QPalette &palette);
} // namespace vq

class TPlusMemoView : public QAbstractScrollArea, private vq::MemoListener {
    Q_OBJECT
public:
    explicit TPlusMemoView(vq::TPlusMemo &memo, QWidget *parent = nullptr);
    ~TPlusMemoView() override;

    vq::TPlusMemo &memo() const { return memo_; }

    vq::DisplayLine firstVisibleLine() const;
    int lineHeight() const;
    int visibleLineCount() const; // whole or partly visible rows
    void setCaretWidth(int px);
    int caretWidth() const { return caretWidth_; }
    void setMargins(int left, int right);
    int leftMargin() const { return leftMargin_; }
    int rightMargin() const { return rightMargin_; }

    // Geometry in viewport coordinates.
    vq::Offset offsetAt(QPoint viewportPos);
    QRect caretRect();
    QPoint pointOf(vq::Offset pos); // top-left of the character cell at pos
    bool layoutComplete() const;
    // The colouring rules of this editor (ruleSetA() for documents, ruleSetB() for the
    // "Insert File" dialog); they belong to the model, this is a shorthand.
    void setRuleSet(const vq::RuleSet &rules) { memo_.SetRuleSet(rules); }
    // The font of text with the alternate-font style.
    const QFont &AltFont() const { return altFont_; }
    void setAltFont(const QFont &font);

    // Tab stops every `blanks` space widths (8).
    void setTabWidth(int blanks);
    int tabWidth() const;
    // Enter starts the new line with the blanks and tabs that begin the current one (off).
    void setKeepIndentation(bool on) { keepIndentation_ = on; }
    bool keepIndentation() const { return keepIndentation_; }

    // Drops of text are accepted only from tree views, and only when this agrees.
    std::function<bool(QObject *source)> acceptDragFrom;

signals:
    void caretMoved();
    void textChanged();
    void visibleLinesChanged();
    void dragDropRequested(QObject *source);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // MemoListener
    void textReplaced(vq::Offset pos, vq::Offset removed, vq::Offset inserted) override;
    void textReset() override;
    void selectionMoved() override;
    void scrollToCaretRequested() override;
    void propertiesChanged() override;

    // The key table (plus_memo_view_keys.cpp).
    enum class KeyWhen : std::uint8_t;
    struct KeyRow;
    static const std::vector<KeyRow> &keyTable();
    const KeyRow *keyRowFor(const QKeyEvent *e) const;
    bool claimsKey(const QKeyEvent *e) const; // ours, not the window's shortcut
    void stepLines(int dir, bool ctrl, bool shift);
    void stepPages(int dir, bool shift);
    bool canEdit() const;
    void newLine(); // Enter
    void relayout();
    void moveTo(vq::Offset pos, bool extend, bool keepGoalX = false);
    vq::Offset verticalTarget(vq::DisplayLine lines);
    vq::Offset wordStart(vq::Offset pos) const;
    vq::Offset wordEnd(vq::Offset pos) const;
    vq::Offset nextPos(vq::Offset pos) const { return memo_.nextCharPos(pos); }
    vq::Offset prevPos(vq::Offset pos) const { return memo_.prevCharPos(pos); }
    vq::Offset strideAt(vq::Offset lineFrom, size_t k) const;
    void extendCheckpoints();
    bool acceptsDrag(QObject *source) const;

    qreal xOf(vq::Offset lineFrom,
              vq::Offset pos); // text x of pos on the line starting at lineFrom
    vq::Offset posAtX(vq::Offset lineFrom, vq::Offset lineTo, qreal x);
    std::size_t checkpointBefore(vq::Offset lineFrom, vq::Offset lineTo, qreal x);
    void applyWrapWidth();
    void applyScrollBarPolicy();
    void updateScrollBars();
    void ensureCaretVisible();
    void setTopLine(vq::DisplayLine line);
    bool anchorTop(vq::DisplayLine line);
    void updateLines(vq::DisplayLine from,
                     vq::DisplayLine to); // display lines, clipped to the view
    void measureVisible();
    void scheduleIdle();
    void idle();
    void drawLine(QPainter &p, vq::DisplayLine displayLine, int y, vq::Offset selFrom,
                  vq::Offset selTo);

    static constexpr vq::Offset kStride = 4096;     // checkpoint spacing on long lines
    static constexpr vq::Offset kRunWindow = 16384; // bytes of a line coloured for one paint

    vq::TPlusMemo &memo_;
    std::unique_ptr<vq::ByteMetrics> metrics_;
    std::unique_ptr<vq::WrapLayout> layout_;
    // The first visible display line is kept as the offset it starts at, so that lines that
    // get measured above it, or edits elsewhere, do not move the text on screen.
    vq::Offset topAnchor_ = 0;
    vq::Offset shownSelFrom_ = 0, shownSelTo_ = 0; // the selection as last repainted
    int caretWidth_ = 2;
    bool keepIndentation_ = false;
    int leftMargin_ = 8;
    int rightMargin_ = 2;
    qreal goalX_ = -1; // kept while moving up and down
    bool selecting_ = false;
    bool updatingBars_ = false;
    bool caretOn_ = true;
    bool guessedPaint_ = false; // a paint used a colour state not known yet
    struct PaintRuns {
        vq::Paragraph para;
        vq::Offset from, to; // the bytes coloured, in the whole text
        bool ready;
        std::vector<vq::ColourRun> runs;
    };
    std::vector<PaintRuns> paintRuns_; // this paint's colours
    QFont altFont_;
    QTimer blink_;
    QTimer idle_;
    // x at every kStride-th byte of the last long line measured, so that a caret or a scroll
    // position far into a huge line does not walk the whole line again.
    struct XIndex {
        vq::Offset lineFrom = -1;
        std::vector<qreal> xs;
    } xindex_;
};
