/*
 * Builds a colour picker from three 0–255 scroll bars. Every move of a bar updates the labels,
 * current_, the preview frame and the read-only HTML value. A slider from 1 to 30 sets the page
 * step of all three bars. Windows Colors opens the system colour dialog and moves the bars to its
 * choice. Ok inserts the HTML value, encoded for the active document, through ColourBuilder, and
 * then accepts.
 */
#include "insert/colour_picker_dialog.h"

#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/html_colour.h"
#include "base/text_codec.h"
#include "widgets/dialog_look.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace vq {

namespace {
// Each bar starts at 192 with a page step of 25, matching the labels' starting text and the
// slider's starting value.
QScrollBar *colourBar(const char *name)
{
    auto *bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName(name);
    bar->setRange(0, 255);
    bar->setPageStep(25);
    bar->setValue(192);
    bar->setMinimumWidth(220);
    return bar;
}
} // namespace

TFarve1::TFarve1(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("Farve1");
    setDialogLook(this, QStringLiteral("Color"));

    ScrollBarRed = colourBar("ScrollBarRed");
    ScrollBarGreen = colourBar("ScrollBarGreen");
    ScrollBarBlue = colourBar("ScrollBarBlue");
    LabelRed = new QLabel(QStringLiteral("Red: 192"));
    LabelGreen = new QLabel(QStringLiteral("Green: 192"));
    LabelBlue = new QLabel(QStringLiteral("Blue: 192"));
    LabelRed->setObjectName("LabelRed");
    LabelGreen->setObjectName("LabelGreen");
    LabelBlue->setObjectName("LabelBlue");
    // Room for "Green: 255" so the bars do not shift while moving.
    const int labelWidth =
        LabelGreen->fontMetrics().horizontalAdvance(QStringLiteral("Green: 255")) + 8;
    for (QLabel *l : {LabelRed, LabelGreen, LabelBlue})
        l->setMinimumWidth(labelWidth);

    Shape1 = new QFrame;
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setMinimumHeight(32);
    // Without auto-fill, the Window colour that showColour sets in the palette would not paint the
    // frame.
    Shape1->setAutoFillBackground(true);

    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setRange(1, 30);
    TrackBar1->setValue(25);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    LabelScroll = new QLabel(QStringLiteral("Scroll by 25"));
    LabelScroll->setObjectName("LabelScroll");
    LabelScroll->setMinimumWidth(
        LabelScroll->fontMetrics().horizontalAdvance(QStringLiteral("Scroll by 30")) + 8);

    color2 = new QLineEdit;
    color2->setObjectName("color2");
    // Read-only: the value follows the bars and is never typed.
    color2->setReadOnly(true);
    Button3 = makeDialogButton(QStringLiteral("Windows Colors..."), "Button3");
    Button1 = makeDialogButton(QStringLiteral("&Ok"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Cancel"), "Button2");
    Button1->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(LabelRed, 0, 0);
    grid->addWidget(ScrollBarRed, 0, 1);
    grid->addWidget(LabelGreen, 1, 0);
    grid->addWidget(ScrollBarGreen, 1, 1);
    grid->addWidget(LabelBlue, 2, 0);
    grid->addWidget(ScrollBarBlue, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color")), 3, 0);
    grid->addWidget(Shape1, 3, 1);
    grid->addWidget(LabelScroll, 4, 0);
    grid->addWidget(TrackBar1, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("HTML Value")), 5, 0);
    auto *valueRow = new QHBoxLayout;
    valueRow->setSpacing(8);
    valueRow->addWidget(color2);
    valueRow->addWidget(Button3);
    grid->addLayout(valueRow, 5, 1);
    grid->setVerticalSpacing(8);

    QHBoxLayout *buttons = makeButtonRow({Button1, Button2});

    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Insert a Color Value"));
    body->addLayout(grid);
    body->addSpacing(4);
    body->addLayout(buttons);

    for (QScrollBar *bar : {ScrollBarRed, ScrollBarGreen, ScrollBarBlue})
        connect(bar, &QScrollBar::valueChanged, this, [this] { barMoved(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int step) {
        LabelScroll->setText(QStringLiteral("Scroll by %1").arg(step));
        // Clicking beside a bar's handle then moves it by the slider's value; with the slider at
        // 10, a click changes that channel by 10.
        for (QScrollBar *bar : {ScrollBarRed, ScrollBarGreen, ScrollBarBlue})
            bar->setPageStep(step);
    });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The bars got 192 before these connections existed, so barMoved has not run yet; this call
    // paints the preview and HTML value from current_ as it stands.
    showColour();
    centreOnParent(this);
}

void TFarve1::barMoved()
{
    LabelRed->setText(QStringLiteral("Red: %1").arg(ScrollBarRed->value()));
    LabelGreen->setText(QStringLiteral("Green: %1").arg(ScrollBarGreen->value()));
    LabelBlue->setText(QStringLiteral("Blue: %1").arg(ScrollBarBlue->value()));
    current_ = QColor(ScrollBarRed->value(), ScrollBarGreen->value(), ScrollBarBlue->value());
    showColour();
}

void TFarve1::showColour()
{
    QPalette p = Shape1->palette();
    p.setColor(QPalette::Window, current_);
    Shape1->setPalette(p);
    color2->setText(
        QString::fromStdString(htmlColourText(current_.red(), current_.green(), current_.blue())));
}

void TFarve1::Button3Click()
{
    // Like every colour field: a cancel gives the colour last confirmed here, black at first.
    if (const std::optional<QColor> chosen = ui().color(current_))
        confirmed_ = *chosen;
    const QColor c = confirmed_;
    // Each setValue that changes a bar runs barMoved, which already sets current_ and the preview.
    ScrollBarRed->setValue(c.red());
    ScrollBarGreen->setValue(c.green());
    ScrollBarBlue->setValue(c.blue());
    // current_ is set again because a bar left unchanged emits no signal: if the chosen colour
    // equals the bars, barMoved never runs.
    current_ = QColor(c.red(), c.green(), c.blue());
    showColour();
}

void TFarve1::Button1Click()
{
    ColourBuilder(shell_).build(*this);
    accept();
}

void showColourPicker(ShellPort &shell) { execAsLatest(new TFarve1(shell)); }

void ColourBuilder::build(const TFarve1 &picker) const
{
    // Inserts the field's text as shown, converted to the active document's bytes.
    shell_.insertIntoActive(shell_.encodeForActive(picker.color2->text()));
}

} // namespace vq
