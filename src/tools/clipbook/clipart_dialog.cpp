/*
 * Builds a modal clip-art picker. Choosing a category fills the file list, and clicking a file
 * plays it in the preview and stores its full path in picturePath. Ok writes an IMG tag for that
 * path to the shell's Memo1 channel. picturePath is the only state passed from the click to Ok.
 */
#include "tools/clipbook/clipart_dialog.h"

#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "tools/clipbook/clipart_library.h"
#include "widgets/dialog_look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vq {

TClipart::TClipart(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("Clipart");
    setDialogLook(this, QStringLiteral("Clipart"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems(clipartCategories());
    // No category is selected at first, so the file list stays empty until the user picks one. The
    // change signal is connected only further down, so the items added above call no slot.
    ComboBox1->setCurrentIndex(-1);
    FileListBox1 = new QListWidget;
    FileListBox1->setObjectName("FileListBox1");
    FileListBox1->setMinimumSize(180, 220);
    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    // One movie, owned by the dialog, serves every preview the file list asks for.
    Movie1 = new QMovie(this);
    auto *scroll = new QScrollArea;
    scroll->setWidget(Image1);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(260, 220);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QLabel { background: white; }"));
    Button1 = makeDialogButton(QStringLiteral("&Ok"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Cancel"), "Button2");
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(FileListBox1, 1, 0);
    grid->addWidget(scroll, 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    QHBoxLayout *buttons = makeButtonRow({Button1, Button2});
    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Insert a Clip-Art Picture..."));
    body->addLayout(grid, 1);
    body->addLayout(buttons);
    centreOnParent(this);
}

void TClipart::ComboBox1Change()
{
    // Clearing first means that a category with no GIFs leaves the list empty.
    FileListBox1->clear();
    FileListBox1->addItems(clipartFiles(ComboBox1->currentText()));
}

void TClipart::FileListBox1Click()
{
    const QListWidgetItem *item = FileListBox1->currentItem();
    if (!item)
        return;
    // The real name: Linux file names are not case-blind.
    picturePath = clipartFolder(ComboBox1->currentText()) + '/' + item->text();
    // The running animation is stopped before its file is swapped, and it is started again on the
    // new picture.
    Movie1->stop();
    Movie1->setFileName(picturePath);
    Image1->setMovie(Movie1);
    Movie1->start();
}

void TClipart::Button1Click()
{
    // The path goes into the tag as it stands, quoted. The tag passes through encodeForActive
    // before it reaches Memo1, and the dialog then closes as accepted.
    shell_.channel(ShellChannel::Memo1)
        .setText(shell_.encodeForActive(QStringLiteral("<IMG SRC=\"") + picturePath +
                                        QStringLiteral("\">")));
    accept();
}

void Clipart1Click(ShellPort &shell)
{
    // Each menu use makes a new dialog on the stack and runs it modally through ui().
    TClipart dialog(shell);
    ui().exec(&dialog);
}

} // namespace vq
