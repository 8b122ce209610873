#pragma once
// Line numbers and the ten bookmarks beside an editor view. The gutter watches the view's
// keys: Ctrl+Shift+digit toggles a bookmark on the caret's display line, Ctrl+digit jumps.
#include "editor/plus_memo_view.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class TPlusGutter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool LineNumbers READ lineNumbers WRITE setLineNumbers)
    Q_PROPERTY(bool Bookmarks READ bookmarks WRITE setBookmarks)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
public:
    explicit TPlusGutter(QWidget *parent = nullptr);

    void setPlusMemo(TPlusMemoView *view); // discards every bookmark
    TPlusMemoView *plusMemo() const { return view_; }

    bool lineNumbers() const { return lineNumbers_; }
    void setLineNumbers(bool on);
    bool bookmarks() const { return bookmarks_; }
    void setBookmarks(bool on);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);

    vq::DisplayLine bookmarkLine(int slot) const; // -1 when the slot is empty
    void toggleBookmark(int slot);                // on the caret's display line
    void goToBookmark(int slot);

    QSize sizeHint() const override;

    // Digit of a Ctrl(+Shift) key press on the top row, or -1.
    static int digitOf(const class QKeyEvent *e);

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void updateIfMoved();

    QPointer<TPlusMemoView> view_;
    // The filtered view as a plain object: it is still compared while its destructor runs,
    // when a cast back to the view would no longer be valid.
    QObject *watched_ = nullptr;
    std::int64_t shownFirst_ = -1, shownCount_ = -1; // as last painted
    std::array<std::int64_t, 10> marks_;
    int numbersLeft() const; // where the numbers' column starts
    bool lineNumbers_ = true;
    bool bookmarks_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft; // the side of the editor it stands on
};
