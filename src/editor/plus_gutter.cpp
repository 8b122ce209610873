#include "editor/plus_gutter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <string>

namespace {

// The bookmark column on the left; numbers keep a small margin on the right.
constexpr int kIconLeft = 2, kIconSize = 10, kNumberMargin = 3;

// A small flag carrying the slot's digit.
const QPixmap &bookmarkIcon(int slot)
{
    static std::array<QPixmap, 10> icons;
    QPixmap &pm = icons[size_t(slot)];
    if (pm.isNull()) {
        pm = QPixmap(kIconSize, kIconSize);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QColor(64, 64, 64));
        p.drawLine(0, 0, 0, 9);
        p.fillRect(QRect(1, 0, 9, 8), QColor(0, 96, 160));
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(1, 0, 9, 8), Qt::AlignCenter, QString::number(slot));
    }
    return pm;
}

} // namespace

TPlusGutter::TPlusGutter(QWidget *parent) : QWidget(parent)
{
    marks_.fill(-1);
    setFixedWidth(30);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
    setToolTip(QStringLiteral("To add a bookmark press CTRL+SHIFT and a number between 1-9\r\n\r\n"
                              "To go to a bookmark press CTRL and a number between 1-9"));
}

QSize TPlusGutter::sizeHint() const { return QSize(30, 100); }

void TPlusGutter::setPlusMemo(TPlusMemoView *view)
{
    if (view_) {
        view_->removeEventFilter(this);
        disconnect(view_, nullptr, this, nullptr);
    }
    marks_.fill(-1);
    view_ = view;
    watched_ = view;
    if (view_) {
        view_->installEventFilter(this);
        connect(view_, &TPlusMemoView::visibleLinesChanged, this, &TPlusGutter::updateIfMoved);
        connect(view_, &TPlusMemoView::textChanged, this, &TPlusGutter::updateIfMoved);
        updateIfMoved();
    }
    update();
}

// The numbers shown depend only on the first line and the number of lines: typing inside a
// line repaints nothing here.
void TPlusGutter::updateIfMoved()
{
    if (!view_)
        return;
    vq::DisplayLayout *layout = view_->memo().layout();
    const std::int64_t count = layout ? layout->displayLineCount() : view_->memo().ParagraphCount();
    // Room for four digits beside the bookmark column; longer numbers widen the gutter rather
    // than being cut. The paragraph count sets the width: display lines grow while wrapping
    // catches up, and a gutter that widens then would make the text wrap all over again.
    const int digits = std::max(4, int(std::to_string(view_->memo().ParagraphCount()).size()));
    const int w = std::max(
        30, numbersLeft() + fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('9'))) +
                kNumberMargin);
    if (w != minimumWidth()) {
        setFixedWidth(w);
        // Now, so the editor beside it wraps to its new width before anyone asks for lines.
        if (parentWidget() && parentWidget()->layout())
            parentWidget()->layout()->activate();
    }
    if (view_->firstVisibleLine() != shownFirst_ || count != shownCount_)
        update();
}

void TPlusGutter::setLineNumbers(bool on)
{
    lineNumbers_ = on;
    update();
}

int TPlusGutter::numbersLeft() const
{
    return bookmarks_ ? kIconLeft + kIconSize + 2 : kNumberMargin;
}

void TPlusGutter::setBookmarks(bool on)
{
    bookmarks_ = on;
    updateIfMoved(); // the width follows the bookmark column
    update();
}

void TPlusGutter::setAlignment(Qt::Alignment a) { alignment_ = a; }

vq::DisplayLine TPlusGutter::bookmarkLine(int slot) const
{
    return slot >= 0 && slot < 10 ? marks_[size_t(slot)] : -1;
}

void TPlusGutter::toggleBookmark(int slot)
{
    if (!view_ || slot < 0 || slot > 9)
        return;
    const std::int64_t line = view_->memo().CaretLine();
    auto &mark = marks_[size_t(slot)];
    if (mark == line)
        mark = -1;
    else if (std::find(marks_.begin(), marks_.end(), line) != marks_.end())
        return; // a line holds one bookmark
    else
        mark = line;
    update();
}

void TPlusGutter::goToBookmark(int slot)
{
    const std::int64_t line = bookmarkLine(slot);
    if (!view_ || line < 0)
        return;
    view_->memo().GoToLine(line);
    view_->memo().ScrollToCaret();
}

int TPlusGutter::digitOf(const QKeyEvent *e)
{
    if (e->modifiers() & Qt::KeypadModifier)
        return -1;
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
#ifdef Q_OS_WIN
    const quint32 vk = e->nativeVirtualKey();
    if (vk >= 0x30 && vk <= 0x39)
        return int(vk - 0x30);
#else
    // X11 and Wayland key codes of the top row: 10 ("1") .. 19 ("0").
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) {
        const quint32 sc = e->nativeScanCode();
        if (sc >= 10 && sc <= 19)
            return int(sc - 9) % 10;
    }
#endif
    // Shifted digits of a US layout.
    static const char shifted[] = ")!@#$%^&*(";
    for (int d = 0; d < 10; ++d)
        if (key == shifted[d])
            return d;
    return -1;
}

bool TPlusGutter::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == watched_ &&
        (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto *k = static_cast<QKeyEvent *>(e);
        const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                            Qt::AltModifier | Qt::MetaModifier);
        const int digit = (mods & Qt::ControlModifier) ? digitOf(k) : -1;
        if (digit >= 0) {
            const bool toggle = mods == (Qt::ControlModifier | Qt::ShiftModifier);
            const bool jump = mods == Qt::ControlModifier && bookmarkLine(digit) >= 0;
            if (toggle || jump) {
                if (e->type() == QEvent::KeyPress) {
                    if (toggle)
                        toggleBookmark(digit);
                    else
                        goToBookmark(digit);
                }
                k->accept();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TPlusGutter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!view_)
        return;
    const int lh = view_->lineHeight();
    // Rows line up with the view's text area, wherever the two stand.
    const int top = mapFromGlobal(view_->viewport()->mapToGlobal(QPoint(0, 0))).y();
    const std::int64_t first = view_->firstVisibleLine();
    vq::DisplayLayout *layout = view_->memo().layout();
    const std::int64_t count = layout ? layout->displayLineCount() : view_->memo().ParagraphCount();
    shownFirst_ = first;
    shownCount_ = count;
    p.setPen(palette().color(QPalette::WindowText));
    const int bottom = std::min(height(), top + view_->viewport()->height());
    p.setClipRect(QRect(0, top, width(), bottom - top));
    for (std::int64_t line = first; line < count; ++line) {
        const int y = top + int(line - first) * lh;
        if (y >= bottom)
            break;
        // Bookmark icons in their own column, numbers right-aligned beside it: never on top
        // of each other.
        if (lineNumbers_)
            p.drawText(QRect(numbersLeft(), y, width() - numbersLeft() - kNumberMargin, lh),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(line + 1));
        if (bookmarks_)
            for (int slot = 0; slot < 10; ++slot)
                if (marks_[size_t(slot)] == line)
                    p.drawPixmap(kIconLeft, y + (lh - kIconSize) / 2, bookmarkIcon(slot));
    }
}
