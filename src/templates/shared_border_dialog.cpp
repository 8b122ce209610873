/*
 * Runs a two-page dialog held in a stacked widget. The first page offers seven layout radio
 * buttons with pictures. "&Continue" then adds a second page with one text edit per border field
 * of the chosen layout. Both the pictures and the editing grid come from the same cell table, so
 * they always agree. "&Ok" collects the field texts into sharedBorderPage and passes the result to
 * useProjectPage. OkBtnClick depends on ContinueBtnClick having filled fields_, which is indexed
 * by field number minus one.
 */
#include "templates/shared_border_dialog.h"

#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "editor/text_buffer.h"
#include "templates/project_page_command.h"
#include "templates/project_pages.h"
#include "widgets/dialog_look.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

// Where a layout's borders sit on a grid of three rows and four columns; field 0 is the
// page's own text. Both the layout pictures and the editing pages are drawn from it.
struct Cell {
    // row and column place a cell on the three-by-four grid; columns is its span in quarter-width
    // columns; field is 1 to 4 for a border, or 0 for the page.
    int row, column, columns, field;
};

const std::vector<Cell> &cellsOf(int layout)
{
    // Each entry matches the order borderTables emits. For example, layout 3 is field 1 across the
    // top, then field 2, the page spanning two columns, and field 3.
    static const std::vector<Cell> cells[templates::SharedBorderLayouts] = {
        {{0, 0, 4, 1}, {1, 0, 4, 0}},
        {{0, 0, 4, 1}, {1, 0, 1, 2}, {1, 1, 3, 0}},
        {{0, 0, 4, 1}, {1, 0, 1, 2}, {1, 1, 2, 0}, {1, 3, 1, 3}},
        {{0, 0, 4, 1}, {1, 0, 1, 2}, {1, 1, 2, 0}, {1, 3, 1, 3}, {2, 0, 4, 4}},
        {{0, 0, 1, 2}, {0, 1, 2, 0}, {0, 3, 1, 3}},
        {{0, 0, 3, 0}, {0, 3, 1, 2}, {1, 0, 4, 1}},
        {{0, 0, 4, 0}, {1, 0, 4, 1}},
    };
    return cells[layout - 1];
}

QPixmap layoutPicture(int layout)
{
    // Each grid column is 64 / 4 = 16 pixels wide and each row is 44 / 3 = 14 pixels high in
    // integer division.
    const int w = 64, h = 44, rows = 3;
    QPixmap picture(w, h);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::darkGray);
    for (const Cell &c : cellsOf(layout)) {
        // Example: cell {0, 0, 4, 1} gives the rect (1, 1, 61, 11). The 1-pixel offset and the
        // 3-pixel shrink leave a white gap between neighbouring cells.
        const QRect r(c.column * w / 4 + 1, c.row * h / rows + 1, c.columns * w / 4 - 3,
                      h / rows - 3);
        // Border fields are filled dark grey and the page cell light grey, so the user can tell
        // them apart.
        p.fillRect(r, c.field ? QColor(0x80, 0x80, 0x80) : QColor(0xF0, 0xF0, 0xF0));
        p.drawRect(r);
    }
    return picture;
}

const char *const HelpLines[] = {
    "Help to use this function:",
    "",
    "Step 1: Select a shared border you want to use. ",
    "Press the button \"Continue\".",
    "",
    "Step 2: Write the code or text in the empty fields.",
    "",
    "Step 3: Press the button \"Ok\"",
    "",
    "All new documents will now start with the shared borders,",
    "you have chosen.",
};

} // namespace

// Builds only the choice page; the editing page is added by ContinueBtnClick once a layout is
// fixed.
TTempStart::TTempStart(ShellPort &shell, QWidget *parent) : QDialog(parent), shell_(shell)
{
    setObjectName("TempStart");
    setDialogLook(this, QStringLiteral("Project - Shared Border"));

    auto *choicePage = new QWidget;
    auto *pictures = new QGridLayout;
    // The group is exclusive, so at most one layout button is checked at a time.
    auto *group = new QButtonGroup(this);
    for (int layout = 1; layout <= templates::SharedBorderLayouts; ++layout) {
        auto *button = new QRadioButton(QString::number(layout));
        button->setObjectName(QStringLiteral("RadioButton%1").arg(layout));
        group->addButton(button);
        layouts_[size_t(layout - 1)] = button;
        auto *picture = new QLabel;
        picture->setPixmap(layoutPicture(layout));
        // Lays the buttons out four to a row, with each picture under its button. For example,
        // layout 5 has row 1 and column 0, so it lands in grid rows 2 and 3.
        const int row = (layout - 1) / 4, column = (layout - 1) % 4;
        pictures->addWidget(button, row * 2, column, Qt::AlignCenter);
        pictures->addWidget(picture, row * 2 + 1, column, Qt::AlignCenter);
    }
    // Checking layout 1 at the start means chosenLayout always finds a checked button.
    layouts_[0]->setChecked(true);
    QStringList help;
    for (const char *line : HelpLines)
        help << QString::fromLatin1(line);
    auto *helpText = new QLabel(help.join('\n'));
    helpText->setObjectName("HelpText");
    helpText->setTextFormat(Qt::PlainText);

    ContinueBtn = makeDialogButton(QStringLiteral("&Continue"), "ContinueBtn");
    CancelBtn = makeDialogButton(QStringLiteral("&Cancel"), "CancelBtn");
    ContinueBtn->setDefault(true);
    connect(ContinueBtn, &QPushButton::clicked, this, &TTempStart::ContinueBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout *buttons = makeButtonRow({ContinueBtn, CancelBtn});

    auto *choice = new QVBoxLayout(choicePage);
    choice->setContentsMargins(10, 8, 10, 10);
    choice->addWidget(new QLabel(QStringLiteral("Please choose a shared border to your project")));
    choice->addLayout(pictures);
    choice->addSpacing(6);
    choice->addWidget(helpText);
    choice->addStretch();
    choice->addLayout(buttons);

    // The choice page is index 0; the editing page is appended after it and made current.
    pages_ = new QStackedWidget;
    pages_->addWidget(choicePage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        makeDialogStrip(QStringLiteral("Start a new project - Insert a shared Border")));
    layout->addWidget(pages_);
    setMinimumWidth(440);
    centreOnParent(this);
}

int TTempStart::chosenLayout() const
{
    for (int layout = 1; layout <= templates::SharedBorderLayouts; ++layout)
        if (layoutButton(layout)->isChecked())
            return layout;
    // Only reached if no button is checked, which the constructor's initial check prevents.
    return 1;
}

void TTempStart::ContinueBtnClick()
{
    // Once OkBtn exists, later clicks return here and do not build a second editing page.
    if (OkBtn)
        return; // the editing page is up already
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    // The choice page is hidden from this point on, so OkBtnClick reads the same layout back
    // through chosenLayout.
    for (const Cell &cell : cellsOf(chosenLayout())) {
        QWidget *w;
        if (cell.field) {
            auto *edit = new QPlainTextEdit;
            edit->setObjectName(QStringLiteral("Memo%1").arg(cell.field));
            edit->setPlainText(QString::fromStdString(templates::defaultBorderText()));
            edit->setMinimumSize(120, 90);
            // The slot is set by field number, so field 3 goes into fields_[2]; fields the layout
            // lacks stay null.
            fields_[size_t(cell.field - 1)] = edit;
            w = edit;
        } else {
            auto *text = new QLabel(QStringLiteral("Your page"));
            text->setAlignment(Qt::AlignCenter);
            text->setFrameShape(QFrame::StyledPanel);
            w = text;
        }
        grid->addWidget(w, cell.row, cell.column, 1, cell.columns);
    }
    OkBtn = makeDialogButton(QStringLiteral("&Ok"), "OkBtn");
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &TTempStart::OkBtnClick);
    auto *cancel = makeDialogButton(QStringLiteral("&Cancel"), "CancelBtn2");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout *buttons = makeButtonRow({OkBtn, cancel});
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(10, 8, 10, 10);
    column->addLayout(grid, 1);
    column->addLayout(buttons);
    pages_->addWidget(page);
    pages_->setCurrentWidget(page);
    setMinimumSize(560, 380);
    // Every layout in cellsOf has field 1 or field 2, so one of the two edits always receives the
    // focus.
    fields_[0] ? fields_[0]->setFocus() : fields_[1]->setFocus();
}

void TTempStart::OkBtnClick()
{
    // Fields the layout lacks stay empty strings; borderTables reads only the fields that the
    // layout's cells list.
    templates::BorderTexts texts;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i])
            texts[i] = normaliseBreaks(shell_.encodeForActive(fields_[i]->toPlainText()));
    const std::string page = templates::sharedBorderPage(chosenLayout(), texts);
    // accept() sets the result and hides the dialog, while useProjectPage still runs inside this
    // click handler.
    accept();
    useProjectPage(shell_, page);
}

void SharedBorder1Click(ShellPort &shell)
{
    // A modal dialog on the stack, parented to the shell window; it is destroyed when ui().exec
    // returns.
    TTempStart dialog(shell, shell.widget());
    ui().exec(&dialog);
}

} // namespace vq
