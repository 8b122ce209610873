/*
 * Builds the non-modal Extended Characters palette: one checkable button per exCharacters entry,
 * placed by its row and column, with an HTML field and OK and Cancel below. Clicking a button
 * copies that entry's HTML into the field. OK hands the dialog to ExCharactersBuilder, which
 * inserts the field's text into the active document. showExCharacters reuses the palette recorded
 * in LatestInstance, so repeated use of the menu raises the same window.
 */
#include "insert/ex_characters_dialog.h"

#include "app/shell_ports.h"
#include "base/text_codec.h"
#include "insert/ex_characters.h"
#include "widgets/dialog_look.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace vq {

TExCharacters::TExCharacters(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("ExCharacters");
    setDialogLook(this, QStringLiteral("Extended Characters"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Cancel only closes the window, and this attribute then deletes the palette.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    QLabel *strip = makeDialogStrip(QStringLiteral("Insert a Extended Characters"));
    strip->setParent(this);
    strip->setStyleSheet(strip->styleSheet() + "padding:2px 6px;");

    QFont glyphs(QStringLiteral("Verdana"));
    glyphs.setPixelSize(13);
    Group = new QButtonGroup(this);
    // Exclusive, so only the last clicked character stays shown as pressed; each button's id is
    // its entry index.
    Group->setExclusive(true);
    const std::vector<ExCharacter> &chars = exCharacters();
    int right = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const ExCharacter &c = chars[i];
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        b->setText(bytesToText(c.caption));
        b->setFont(glyphs);
        b->setAutoRaise(true);
        b->setCheckable(true);
        // A 24-pixel pitch with 25-pixel buttons makes neighbours share a border line. Row 0's
        // eighteenth button starts at x 416, so right reaches 440.
        b->setGeometry(8 + 24 * c.column, 24 * (c.row + 1), 25, 25);
        right = std::max(right, b->geometry().right());
        Group->addButton(b, int(i));
        SpeedButtons << b;
        const QString html = bytesToText(c.html);
        // The HTML is captured by value, and a click replaces the field's text rather than adding
        // to it.
        connect(b, &QToolButton::clicked, this, [this, html] { Edit1->setText(html); });
    }

    // The field sits right of the short last row.
    const int labelLeft = 8 + 24 * 11 + 8;
    auto *label = new QLabel(QStringLiteral("HTML Code"), this);
    const int labelWidth = label->fontMetrics().horizontalAdvance(label->text()) + 6;
    // labelLeft is 280, just past the last row's eleventh button, which ends at 272; y 96 is that
    // row's top.
    label->setGeometry(labelLeft, 96, labelWidth, 25);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    const int fieldLeft = labelLeft + labelWidth + 2;
    // The field is kept at least 110 pixels wide, widening the dialog when the buttons leave less
    // room.
    right = std::max(right, fieldLeft + 110);
    Edit1->setGeometry(fieldLeft, 98, right - fieldLeft, 23);
    label->setBuddy(Edit1);

    Button1 = makeDialogButton(QStringLiteral("&Ok"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Cancel"), "Button2");
    Button1->setParent(this);
    Button2->setParent(this);
    Button1->setGeometry(right - 2 * 80 - 6, 130, 80, 25);
    Button2->setGeometry(right - 80, 130, 80, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);

    setFixedSize(right + 9, 165);
    strip->setGeometry(0, 0, width(), 20);
    centreOnParent(this);
}

// The palette is not closed here, so several characters can be inserted one after another.
void TExCharacters::Button1Click() { ExCharactersBuilder(shell_).build(*this); }

void showExCharacters(ShellPort &shell)
{
    TExCharacters *palette = LatestInstance<TExCharacters>::get();
    if (!palette) {
        palette = new TExCharacters(shell);
        LatestInstance<TExCharacters>::set(palette);
    }
    palette->show();
    palette->raise();
    palette->activateWindow();
}

void ExCharactersBuilder::build(const TExCharacters &palette) const
{
    // An empty field would only wipe a selection.
    const std::string text = shell_.encodeForActive(palette.Edit1->text());
    if (!text.empty())
        shell_.insertIntoActive(text);
}

} // namespace vq
