/*
 * A bar of flat command buttons: setItems builds one button for each item, and shown_ names the
 * ones on view, in order. flow is the one layout computation, used by relayout, heightForWidth,
 * sizeHint and saveLayout. It places buttons left to right with a wider gap and an etched
 * separator between sections, and wraps to a new row when a button would pass the right margin.
 * Each wrapped row adds one row pitch to the bar's fixed height. The shown list is changed through
 * the customize dialog and saved to and restored from an INI section as names with positions.
 */
#include "widgets/speed_bar.h"

#include "base/file_error.h"
#include "base/ini_file.h"
#include "widgets/speed_bar_customize_dialog.h"

#include <QAction>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

namespace vq {

namespace {

constexpr int Margin = 2; // left and right of the buttons
// Centres the buttons vertically within a one-row bar.
constexpr int Top = (SpeedBar::BarHeight - SpeedBar::BtnHeight) / 2;
constexpr int ButtonGap = 1;
constexpr int SectionGap = 9; // room for the etched separator line
// Each extra row adds the button height plus 2 pixels.
constexpr int RowPitch = SpeedBar::BtnHeight + 2;
// A layout file lists at most this many buttons; a larger Count is damage, not a layout.
constexpr int MaxStoredButtons = 4096;

// A flat button whose text is drawn in the largest font (down to a floor) that fits the
// small fixed button; what still does not fit is cut at the right, the hint says it all.
class SpeedButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        // The style draws only the frame and state here; the text is drawn below in a fitted font.
        opt.text.clear();
        p.drawComplexControl(QStyle::CC_ToolButton, opt);

        const QRect area = rect().adjusted(1, 1, -1, -1);
        QFont f = font();
        QFontMetrics fm(f);
        // Shrinks the font in half-point steps until the text fits or the floor is reached: a 9 pt
        // font reaches 5.5 pt after seven steps.
        while (fm.horizontalAdvance(text()) > area.width() && f.pointSizeF() > MinPointSize) {
            f.setPointSizeF(std::max(MinPointSize, f.pointSizeF() - 0.5));
            fm = QFontMetrics(f);
        }
        // Text that fits is centred. Text that still does not fit is left-aligned, so the clip
        // cuts it at the right end.
        const bool fits = fm.horizontalAdvance(text()) <= area.width();
        QRect textArea = area;
        // Shifts the text the way the style shifts a pressed or checked button's contents.
        if (opt.state & (QStyle::State_Sunken | QStyle::State_On))
            textArea.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                               style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
        p.setFont(f);
        p.setClipRect(area);
        style()->drawItemText(&p, textArea,
                              (fits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                              palette(), isEnabled(), text(), QPalette::ButtonText);
    }

private:
    static constexpr qreal MinPointSize = 5.5;
};

} // namespace

SpeedBar::SpeedBar(QWidget *parent) : QWidget(parent)
{
    // customize runs the dialog through execDialog; by default this is a modal exec.
    execDialog = [](QDialog *dialog) { return dialog->exec(); };
    setFixedHeight(BarHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    customizeAction_ = new QAction(QStringLiteral("Customize..."), this);
    customizeAction_->setObjectName(QStringLiteral("customizeAction"));
    connect(customizeAction_, &QAction::triggered, this, &SpeedBar::customize);
    addAction(customizeAction_);
    // A right click offers the actions added to the widget, here just Customize.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

SpeedBar::~SpeedBar() = default;

void SpeedBar::setItems(const QList<SpeedBarItem> &items)
{
    // The old buttons are deleted; index_ and shown_ are cleared with them because they refer to
    // the old items.
    qDeleteAll(buttons_);
    buttons_.clear();
    index_.clear();
    shown_.clear();
    items_ = items;

    QFont bold; // only the weight is set, the rest follows the bar's font
    bold.setBold(true);
    for (int i = 0; i < items_.size(); ++i) {
        const SpeedBarItem &item = items_[i];
        auto *b = new SpeedButton(this);
        b->setObjectName(item.name);
        b->setText(item.text);
        b->setToolTip(item.caption);
        b->setStatusTip(item.caption);
        b->setAutoRaise(true);
        // Example: text 30 pixels wide gives a 38-pixel button, while short text keeps BtnWidth.
        b->setFont(bold);
        // At least the classic 24 pixels; wider where the text needs it, so it stays legible.
        b->setFixedSize(
            std::max(int(BtnWidth), QFontMetrics(bold).horizontalAdvance(item.text) + 8),
            BtnHeight);
        // The editor keeps the focus while its commands are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        // Buttons stay hidden until relayout shows the ones named in shown_.
        b->hide();
        const QString name = item.name;
        connect(b, &QToolButton::clicked, this, [this, name] { emit itemClicked(name); });
        buttons_.append(b);
        // With duplicate names the first item wins every lookup, so a later duplicate's button is
        // never shown.
        if (!index_.contains(item.name))
            index_.insert(item.name, i);
    }
    // New items always start with their default selection, replacing any earlier shown list.
    setShownItems(defaultShownItems());
}

QStringList SpeedBar::defaultShownItems() const
{
    QStringList out;
    for (const SpeedBarItem &item : items_)
        if (item.shownByDefault)
            out.append(item.name);
    return out;
}

// Returns -1 for an unknown name.
int SpeedBar::indexOf(const QString &name) const { return index_.value(name, -1); }

void SpeedBar::setShownItems(const QStringList &names)
{
    // Unknown and repeated names are dropped; the order of the rest is kept.
    shown_.clear();
    for (const QString &name : names)
        if (indexOf(name) >= 0 && !shown_.contains(name))
            shown_.append(name);
    relayout();
    updateGeometry(); // the one-row width changed
}

QAbstractButton *SpeedBar::button(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : buttons_[i];
}

void SpeedBar::setItemEnabled(const QString &name, bool enabled)
{
    if (QAbstractButton *b = button(name))
        b->setEnabled(enabled);
}

bool SpeedBar::isItemEnabled(const QString &name) const
{
    const QAbstractButton *b = button(name);
    return b && b->isEnabled();
}

int SpeedBar::flow(int width, QList<QRect> *rects, QList<QLine> *separators) const
{
    // A width of 0 or less means no wrapping, which sizeHint uses to get the one-row width.
    const int right = width > 0 ? width - Margin : INT_MAX;
    int x = Margin;
    int row = 0;
    QString section;
    for (int n = 0; n < shown_.size(); ++n) {
        const int index = indexOf(shown_[n]);
        const SpeedBarItem &item = items_[index];
        const int w = buttons_[index]->width();
        if (n > 0) {
            // Sections are compared with the previous shown item. The first item needs no gap and
            // no separator.
            const bool newSection = item.section != section;
            const int gap = newSection ? SectionGap : ButtonGap;
            // A wrapped button starts the next row at the margin, with no gap and no separator,
            // even when its section changed.
            if (x + gap + w > right) {
                ++row;
                x = Margin;
            } else {
                x += gap;
                if (newSection && separators) {
                    // Puts the line in the middle of the gap. With the gap starting at x0, x
                    // becomes x0+9 and the line goes at x0+4, its light partner at x0+5.
                    const int sx = x - (SectionGap + 1) / 2;
                    const int y = Top + row * RowPitch;
                    separators->append(QLine(sx, y + 2, sx, y + BtnHeight - 3));
                }
            }
        }
        section = item.section;
        if (rects)
            rects->append(QRect(x, Top + row * RowPitch, w, BtnHeight));
        x += w;
    }
    // At least one row, even with nothing shown.
    return row + 1;
}

int SpeedBar::heightForWidth(int width) const
{
    return BarHeight + (flow(width, nullptr, nullptr) - 1) * RowPitch;
}

QSize SpeedBar::sizeHint() const
{
    QList<QRect> rects;
    flow(0, &rects, nullptr);
    // Width of all shown buttons in one row; with none shown, room for one button.
    const int w = rects.isEmpty() ? BtnWidth + 2 * Margin : rects.last().right() + 1 + Margin;
    return QSize(w, BarHeight);
}

QSize SpeedBar::minimumSizeHint() const { return QSize(BtnWidth + 2 * Margin, BarHeight); }

void SpeedBar::relayout()
{
    QList<QRect> rects;
    separators_.clear();
    // Every button is hidden first, so buttons not in shown_ stay hidden. rects has one entry per
    // shown name, in the same order.
    const int rows = flow(width(), &rects, &separators_);
    for (QToolButton *b : std::as_const(buttons_))
        b->hide();
    for (int n = 0; n < shown_.size(); ++n) {
        QToolButton *b = buttons_[indexOf(shown_[n])];
        b->setGeometry(rects[n]);
        b->show();
    }
    // Grow rather than hide buttons that do not fit in one row.
    const int h = BarHeight + (rows - 1) * RowPitch;
    // setFixedHeight sets both the minimum and the maximum height, so the bar grows and shrinks
    // with its row count.
    if (h != height() || minimumHeight() != h)
        setFixedHeight(h);
    update();
}

void SpeedBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void SpeedBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A dark line with a light one a pixel to its right gives the etched look.
    for (const QLine &line : std::as_const(separators_)) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(line);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(line.translated(1, 0));
    }
}

void SpeedBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        customize();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void SpeedBar::customize()
{
    SpeedBarCustomizeDialog dialog(items_, shown_, this);
    // A null execDialog falls back to a plain exec. The shown list changes only when the dialog is
    // accepted.
    const int result = execDialog ? execDialog(&dialog) : dialog.exec();
    if (result == QDialog::Accepted)
        setShownItems(dialog.shownItems());
}

int SpeedBar::pixelsPerInch() const { return logicalDpiY(); }

void SpeedBar::saveLayout(const QString &iniPath, const QString &section) const
{
    IniFile ini;
    ini.load(iniPath); // a file that cannot be read throws here, and is kept as it is
    ini.setValue(section, QStringLiteral("Position"), QStringLiteral("1")); // docked at the top
    // The "Width" entry holds the height the bar needs at its current width.
    ini.setValue(section, QStringLiteral("Width"), QString::number(heightForWidth(width())));
    ini.setValue(section, QStringLiteral("Version"), QString::number(Version));
    ini.setValue(section, QStringLiteral("PixelsPerInch"), QString::number(pixelsPerInch()));
    ini.setValue(section, QStringLiteral("BtnWidth"), QString::number(BtnWidth));
    ini.setValue(section, QStringLiteral("BtnHeight"), QString::number(BtnHeight));
    ini.setValue(section, QStringLiteral("Count"), QString::number(shown_.size()));
    // From the flow rather than the buttons: a hidden bar gets its resize events late.
    QList<QRect> rects;
    flow(width(), &rects, nullptr);
    // Entries are numbered from 1 as "name,left,top" in shown order.
    for (int n = 0; n < shown_.size(); ++n) {
        const QRect g = rects[n];
        ini.setValue(section, QStringLiteral("Button%1").arg(n + 1),
                     QStringLiteral("%1,%2,%3").arg(shown_[n]).arg(g.left()).arg(g.top()));
    }
    // Entries of a longer earlier layout would only confuse a reader of the file.
    static const QRegularExpression buttonKey(QStringLiteral("^Button(\\d+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Removes ButtonN entries with N above the new count, in any letter case. With a count of 3,
    // an earlier Button5 goes.
    for (const QString &key : ini.keys(section)) {
        const QRegularExpressionMatch m = buttonKey.match(key);
        if (m.hasMatch() && m.captured(1).toLongLong() > shown_.size())
            ini.removeKey(section, key);
    }
    ini.save(iniPath);
}

// Returns false and leaves the shown list unchanged when the file cannot be loaded or its version,
// pixels per inch or count is unusable.
bool SpeedBar::restoreLayout(const QString &iniPath, const QString &section)
{
    IniFile ini;
    try {
        if (!ini.load(iniPath))
            return false;
    } catch (const FileError &) {
        return false; // the defaults; saving will report the file
    }
    bool ok = false;
    const int version = ini.value(section, QStringLiteral("Version")).toInt(&ok);
    // A newer version is accepted; only an older one is refused.
    if (!ok || version < Version)
        return false;
    const int ppi = ini.value(section, QStringLiteral("PixelsPerInch")).toInt(&ok);
    // Positions saved at another pixel density are not used.
    if (!ok || ppi != pixelsPerInch())
        return false;
    const int count = ini.value(section, QStringLiteral("Count")).toInt(&ok);
    if (!ok || count < 0)
        return false;

    struct Stored {
        int top;
        int left;
        QString name;
    };
    QList<Stored> stored;
    // Reads at most MaxStoredButtons entries, however large Count is.
    for (int n = 1; n <= std::min(count, MaxStoredButtons); ++n) {
        const QString v = ini.value(section, QStringLiteral("Button%1").arg(n));
        // "name,left,top"; split from the right so a name may hold a comma
        const qsizetype c2 = v.lastIndexOf(QLatin1Char(','));
        // c1 <= 0 means no second comma or an empty name, and such entries are skipped. Example:
        // "a,b,2,3" reads as name "a,b", left 2, top 3.
        const qsizetype c1 = c2 > 0 ? v.lastIndexOf(QLatin1Char(','), c2 - 1) : -1;
        if (c1 <= 0)
            continue;
        bool okLeft = false, okTop = false;
        const int left = v.mid(c1 + 1, c2 - c1 - 1).trimmed().toInt(&okLeft);
        const int top = v.mid(c2 + 1).trimmed().toInt(&okTop);
        const QString name = v.left(c1).trimmed();
        // Entries with a bad number or an unknown name are dropped.
        if (okLeft && okTop && indexOf(name) >= 0)
            stored.append({top, left, name});
    }
    // Orders entries by rows, top to bottom, then left to right. Entries at the same position keep
    // their file order.
    std::stable_sort(stored.begin(), stored.end(), [](const Stored &a, const Stored &b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    QStringList names;
    for (const Stored &s : std::as_const(stored))
        names.append(s.name);
    // Duplicates are dropped here. Even with no valid entries the call succeeds and leaves the bar
    // empty.
    setShownItems(names);
    return true;
}

} // namespace vq
