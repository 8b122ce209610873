/*
 * Builds the animator dialog and keeps its widgets and its GifAnimation model in step. The
 * constructor lays out the tool bar, four thumbnail buttons over a scroll bar and the three tabs,
 * then connects the fields in bindFields and reads the saved options. Edits go one way: a field's
 * signal runs a lambda through change, which edits anim_, sets modified_ and calls showAll to fill
 * every widget again from the model. While widgets are being filled, showing_ is set so that their
 * own signals do not write back into the model. select clamps the selection, scrolls the
 * thumbnails to it and refreshes the Image tab and the palette window.
 */
#include "tools/images/animator_form.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/ui_services.h"
#include "tools/images/colour_panel.h"
#include "tools/images/gif_pictures.h"
#include "tools/images/palette_form.h"
#include "tools/images/picture_files.h"
#include "widgets/dialog_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Side of a thumbnail icon in pixels; each thumbnail button is 28 wider and 30 taller, leaving
// room for the frame label under the icon.
constexpr int kThumbSize = 64;

// Alpha is left at the default, so the colour is opaque.
QColor qColor(GifColor c) { return QColor(c.r, c.g, c.b); }

QSpinBox *spin(const char *name, int low, int high)
{
    auto *s = new QSpinBox;
    s->setObjectName(name);
    s->setRange(low, high);
    s->setMaximumWidth(110);
    return s;
}

QPlainTextEdit *commentEdit(const char *name)
{
    auto *e = new QPlainTextEdit;
    e->setObjectName(name);
    e->setFixedHeight(48);
    return e;
}

// Comments are bytes in the file; shown as Latin-1 so every byte survives an edit.
QString commentText(const std::string &bytes) { return QString::fromLatin1(bytes); }
std::string commentBytes(const QString &text) { return text.toLatin1().toStdString(); }

} // namespace

TAnimatorForm::TAnimatorForm(TPaletteForm *palette, QWidget *parent)
    : QDialog(parent), palette_(palette),
      paletteParent_(palette ? palette->parentWidget() : nullptr)
{
    setObjectName("AnimatorForm");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // A modal window blocks every window that is not its own: the palette window becomes ours
    // while we are open.
    if (palette_)
        palette_->setParent(this, palette_->windowFlags());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    buildToolBar(layout);

    auto *thumbs = new QHBoxLayout;
    // Thumbnail i shows frame ThumbScroll->value() + i; with the scroll at 2, the third button
    // selects index 4, labelled "Frame # 5".
    for (std::size_t i = 0; i < Thumbs.size(); ++i) {
        auto *t = new QToolButton;
        t->setObjectName(QStringLiteral("Thumb%1").arg(i + 1));
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setIconSize(QSize(kThumbSize, kThumbSize));
        t->setFixedSize(kThumbSize + 28, kThumbSize + 30);
        t->setCheckable(true);
        connect(t, &QToolButton::clicked, this,
                [this, i] { select(ThumbScroll->value() + int(i)); });
        Thumbs[i] = t;
        thumbs->addWidget(t);
    }
    thumbs->addStretch();
    ThumbScroll = new QScrollBar(Qt::Horizontal);
    ThumbScroll->setObjectName("ThumbScroll");
    // Scrolling only redraws the thumbnails; the selection does not change.
    connect(ThumbScroll, &QScrollBar::valueChanged, this, [this] { showThumbs(); });
    layout->addLayout(thumbs);
    layout->addWidget(ThumbScroll);

    Tabs = new QTabWidget;
    Tabs->setObjectName("Tabs");
    Tabs->addTab(buildOptionsTab(), QStringLiteral("Options"));
    Tabs->addTab(buildAnimationTab(), QStringLiteral("Animation"));
    Tabs->addTab(buildImageTab(), QStringLiteral("Image"));
    layout->addWidget(Tabs, 1);
    StatusBar = new QStatusBar;
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    StatusBar->showMessage(QStringLiteral("Ready"));
    layout->addWidget(StatusBar);

    // Fields are connected before the settings load; loadSettings blocks the option boxes'
    // signals, and showAll then fills every field from the empty model with no frame selected.
    bindFields();
    loadSettings();
    showAll();
    resize(sizeHint().width(), 480);
    centreOnParent(this);
}

TAnimatorForm::~TAnimatorForm()
{
    // Hidden and returned to its former parent, so the palette window is not deleted along with
    // this dialog's children.
    if (palette_) {
        palette_->hide();
        palette_->setParent(paletteParent_, palette_->windowFlags());
    }
}

void TAnimatorForm::buildToolBar(QVBoxLayout *into)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(12);
    // Icons are paired with buttons in order; buttons beyond the last icon get none.
    const auto section = [&](const QString &title,
                             std::initializer_list<std::pair<QToolButton **, const char *>> buttons,
                             std::initializer_list<QStyle::StandardPixmap> icons) {
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        auto *caption = new QLabel(title);
        caption->setStyleSheet("color:#606060; font-size:8pt;");
        column->addWidget(caption);
        // A row of buttons, not a QToolBar: a tool bar would fold buttons away when narrow.
        auto *tools = new QHBoxLayout;
        tools->setSpacing(1);
        auto icon = icons.begin();
        for (const auto &[button, text] : buttons) {
            auto *b = new QToolButton;
            b->setText(QString::fromLatin1(text));
            // The object name is the text without spaces plus "Btn"; "Move Up" becomes
            // "MoveUpBtn".
            b->setObjectName(QString::fromLatin1(text).remove(' ') + "Btn");
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(20, 20));
            if (icon != icons.end())
                b->setIcon(style()->standardIcon(*icon++));
            tools->addWidget(b);
            // toolButtons_ collects every tool bar button for setFlatButtons.
            toolButtons_.append(b);
            *button = b;
        }
        column->addLayout(tools);
        bar->addLayout(column);
    };
    section(QStringLiteral("File"),
            {{&NewBtn, "New"}, {&OpenBtn, "Open"}, {&SaveBtn, "Save"}, {&SaveAsBtn, "SaveAs"}},
            {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
             QStyle::SP_DriveFDIcon});
    section(QStringLiteral("Edit"),
            {{&InsertBtn, "Insert"},
             {&CutBtn, "Cut"},
             {&CopyBtn, "Copy"},
             {&PasteBtn, "Paste"},
             {&DeleteBtn, "Delete"},
             {&MoveUpBtn, "Move Up"},
             {&MoveDownBtn, "Move Down"}},
            {QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogDiscardButton,
             QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogDetailedView,
             QStyle::SP_TrashIcon, QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight});
    section(QStringLiteral("Image"), {{&GrayscaleBtn, "Grayscale"}, {&PreviewBtn, "Preview"}},
            {QStyle::SP_DesktopIcon, QStyle::SP_MediaPlay});
    section(QStringLiteral("Help"), {{&AboutBtn, "About"}}, {QStyle::SP_MessageBoxInformation});
    bar->addStretch();
    into->addLayout(bar);

    // Save and Save As return bool, which does not fit this table's member type, so they are
    // connected separately below.
    const std::pair<QToolButton *, void (TAnimatorForm::*)()> commands[] = {
        {NewBtn, &TAnimatorForm::NewClick},
        {OpenBtn, &TAnimatorForm::OpenClick},
        {InsertBtn, &TAnimatorForm::InsertClick},
        {CutBtn, &TAnimatorForm::CutClick},
        {CopyBtn, &TAnimatorForm::CopyClick},
        {PasteBtn, &TAnimatorForm::PasteClick},
        {DeleteBtn, &TAnimatorForm::DeleteClick},
        {MoveUpBtn, &TAnimatorForm::MoveUpClick},
        {MoveDownBtn, &TAnimatorForm::MoveDownClick},
        {GrayscaleBtn, &TAnimatorForm::GrayscaleClick},
        {PreviewBtn, &TAnimatorForm::PreviewClick},
        {AboutBtn, &TAnimatorForm::AboutClick}};
    for (const auto &[button, command] : commands)
        connect(button, &QToolButton::clicked, this,
                [this, command] { guarded([&] { (this->*command)(); }); });
    connect(SaveBtn, &QToolButton::clicked, this, [this] { SaveClick(); });
    connect(SaveAsBtn, &QToolButton::clicked, this, [this] { SaveAsClick(); });
}

QWidget *TAnimatorForm::buildOptionsTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    ColorDepthBox = new QComboBox;
    ColorDepthBox->setObjectName("ColorDepthBox");
    ColorDepthBox->addItems({QStringLiteral("Frequency of use"), QStringLiteral("Quantizing"),
                             QStringLiteral("Truncate 7x8x4"), QStringLiteral("Truncate 6x6x6"),
                             QStringLiteral("Tripel ")});
    // reduction() casts the current index to ColourReduction, so the order of these items follows
    // that enum's values.
    ColorDepthBox->setCurrentIndex(int(ColourReduction::Quantizing));
    form->addRow(QStringLiteral("Color Depth Method: "), ColorDepthBox);
    ThumbPositionBox = new QCheckBox(QStringLiteral("Thumbnails Reflect\nImage Position"));
    ThumbPositionBox->setObjectName("ThumbPositionBox");
    FlatButtonsBox = new QCheckBox(QStringLiteral("Flat Toolbar Buttons "));
    FlatButtonsBox->setObjectName("FlatButtonsBox");
    StayOnTopBox = new QCheckBox(QStringLiteral("Main Dialog Window\nAlways On Top"));
    StayOnTopBox->setObjectName("StayOnTopBox");
    form->addRow(ThumbPositionBox);
    form->addRow(FlatButtonsBox);
    form->addRow(StayOnTopBox);
    return page;
}

QWidget *TAnimatorForm::buildAnimationTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    TrailingCommentEdit = commentEdit("TrailingCommentEdit");
    form->addRow(QStringLiteral("&Trailing Comment:"), TrailingCommentEdit);
    // The screen size fields take 0 to 65535.
    ScreenWidthEdit = spin("ScreenWidthEdit", 0, 65535);
    ScreenHeightEdit = spin("ScreenHeightEdit", 0, 65535);
    form->addRow(QStringLiteral("Width:"), ScreenWidthEdit);
    form->addRow(QStringLiteral("Height:"), ScreenHeightEdit);
    ImageCountLabel = new QLabel;
    ImageCountLabel->setObjectName("ImageCountLabel");
    form->addRow(QStringLiteral("Image Count:"), ImageCountLabel);
    BackgroundPanel = makeColourPanel("BackgroundPanel", QStringLiteral("Click to change..."));
    form->addRow(QStringLiteral("&Background Color:"), BackgroundPanel);
    VersionBox = new QComboBox;
    VersionBox->setObjectName("VersionBox");
    // The chosen text is stored as the animation's version string.
    VersionBox->addItems({QStringLiteral("87a"), QStringLiteral("89a")});
    VersionBox->setMaximumWidth(110);
    form->addRow(QStringLiteral("GIF Version:"), VersionBox);
    LoopingBox = new QCheckBox(QStringLiteral("&Looping"));
    LoopingBox->setObjectName("LoopingBox");
    RepeatForeverBox = new QCheckBox(QStringLiteral("Repeat &Forever"));
    RepeatForeverBox->setObjectName("RepeatForeverBox");
    RepeatCountEdit = spin("RepeatCountEdit", 0, 65535);
    auto *loop = new QHBoxLayout;
    loop->addWidget(LoopingBox);
    loop->addWidget(RepeatForeverBox);
    loop->addStretch();
    form->addRow(loop);
    form->addRow(QStringLiteral("&Repeat Count: "), RepeatCountEdit);
    return page;
}

QWidget *TAnimatorForm::buildImageTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    ImageCommentEdit = commentEdit("ImageCommentEdit");
    form->addRow(QStringLiteral("Image Comment:"), ImageCommentEdit);
    ImageWidthLabel = new QLabel;
    ImageWidthLabel->setObjectName("ImageWidthLabel");
    ImageHeightLabel = new QLabel;
    ImageHeightLabel->setObjectName("ImageHeightLabel");
    form->addRow(QStringLiteral("Width:"), ImageWidthLabel);
    form->addRow(QStringLiteral("Height:"), ImageHeightLabel);
    LeftEdit = spin("LeftEdit", 0, 32767);
    TopEdit = spin("TopEdit", 0, 32767);
    // The duration field counts hundredths of a second; the model keeps milliseconds.
    DurationEdit = spin("DurationEdit", 0, 32767);
    form->addRow(QStringLiteral("Left:"), LeftEdit);
    form->addRow(QStringLiteral("Top:"), TopEdit);
    form->addRow(QStringLiteral("Duration (1/100 s):"), DurationEdit);
    UndrawBox = new QComboBox;
    UndrawBox->setObjectName("UndrawBox");
    UndrawBox->addItems({QStringLiteral("Undefined"), QStringLiteral("Leave"),
                         QStringLiteral("Restore Background"), QStringLiteral("Restore Previous")});
    UndrawBox->setMaximumWidth(220);
    form->addRow(QStringLiteral("Undraw Method:"), UndrawBox);
    TransparencyBox = new QCheckBox(QStringLiteral("Transparency"));
    TransparencyBox->setObjectName("TransparencyBox");
    TransparentPanel = makeColourPanel("TransparentPanel", QStringLiteral("Click to change..."));
    PaletteBtn = new QPushButton(QStringLiteral("Palette..."));
    PaletteBtn->setObjectName("PaletteBtn");
    PaletteBtn->setAutoDefault(false);
    auto *transparency = new QHBoxLayout;
    transparency->addWidget(TransparencyBox);
    transparency->addSpacing(12);
    transparency->addWidget(new QLabel(QStringLiteral("Transparent Color:")));
    transparency->addWidget(TransparentPanel);
    transparency->addStretch();
    transparency->addWidget(PaletteBtn);
    form->addRow(transparency);
    return page;
}

// Every field writes the model as it is edited; while the model is shown, they are quiet.
void TAnimatorForm::bindFields()
{
    // A frame handler does nothing while fields are being filled or when no frame is selected;
    // `apply` receives the selected frame.
    const auto onFrame = [this](auto signalOwner, auto signal, auto apply) {
        connect(signalOwner, signal, this, [this, apply] {
            if (showing_ || !current())
                return;
            change([&] { apply(*current()); });
        });
    };
    // An animation handler receives the whole model and needs no selection.
    const auto onAnimation = [this](auto signalOwner, auto signal, auto apply) {
        connect(signalOwner, signal, this, [this, apply] {
            if (!showing_)
                change([&] { apply(anim_); });
        });
    };
    onAnimation(TrailingCommentEdit, &QPlainTextEdit::textChanged, [this](GifAnimation &a) {
        a.trailingComment = commentBytes(TrailingCommentEdit->toPlainText());
    });
    onAnimation(ScreenWidthEdit, &QSpinBox::valueChanged,
                [this](GifAnimation &a) { a.width = ScreenWidthEdit->value(); });
    onAnimation(ScreenHeightEdit, &QSpinBox::valueChanged,
                [this](GifAnimation &a) { a.height = ScreenHeightEdit->value(); });
    onAnimation(VersionBox, &QComboBox::currentIndexChanged,
                [this](GifAnimation &a) { a.version = VersionBox->currentText().toStdString(); });
    onAnimation(LoopingBox, &QCheckBox::toggled,
                [this](GifAnimation &a) { a.looping = LoopingBox->isChecked(); });
    onAnimation(RepeatForeverBox, &QCheckBox::toggled, [this](GifAnimation &a) {
        // Checked stores 0; unchecked stores the count but at least 1, since showAll treats 0 as
        // forever; an unchecked box with the count at 0 stores 1.
        a.repeatCount = RepeatForeverBox->isChecked() ? 0 : std::max(1, RepeatCountEdit->value());
    });
    onAnimation(RepeatCountEdit, &QSpinBox::valueChanged,
                [this](GifAnimation &a) { a.repeatCount = RepeatCountEdit->value(); });
    connect(BackgroundPanel, &QPushButton::clicked, this, [this] {
        // With no global palette there is nothing to pick from.
        if (anim_.globalPalette.empty())
            return;
        const GifColor now = anim_.globalPalette[std::size_t(anim_.backgroundIndex)];
        if (const std::optional<QColor> c = ui().color(qColor(now)))
            change([&] {
                // The background is stored as a palette index, so the chosen colour is snapped to
                // the nearest entry.
                anim_.backgroundIndex = nearestColour(
                    anim_.globalPalette,
                    {std::uint8_t(c->red()), std::uint8_t(c->green()), std::uint8_t(c->blue())});
            });
    });

    onFrame(ImageCommentEdit, &QPlainTextEdit::textChanged,
            [this](GifFrame &f) { f.comment = commentBytes(ImageCommentEdit->toPlainText()); });
    onFrame(LeftEdit, &QSpinBox::valueChanged, [this](GifFrame &f) { f.left = LeftEdit->value(); });
    onFrame(TopEdit, &QSpinBox::valueChanged, [this](GifFrame &f) { f.top = TopEdit->value(); });
    onFrame(DurationEdit, &QSpinBox::valueChanged,
            [this](GifFrame &f) { f.delayMs = DurationEdit->value() * 10; });
    onFrame(UndrawBox, &QComboBox::currentIndexChanged,
            [this](GifFrame &f) { f.disposal = GifDisposal(UndrawBox->currentIndex()); });
    onFrame(TransparencyBox, &QCheckBox::toggled, [this](GifFrame &f) {
        // Turning it on keeps an existing index or takes entry 0; turning it off stores -1.
        f.transparentIndex = TransparencyBox->isChecked() ? std::max(0, f.transparentIndex) : -1;
    });
    connect(TransparentPanel, &QPushButton::clicked, this, [this] {
        GifFrame *f = current();
        if (!f)
            return;
        // With transparency off, the colour dialog starts at palette entry 0.
        const GifColor now = f->palette[std::size_t(std::max(0, f->transparentIndex))];
        if (const std::optional<QColor> c = ui().color(qColor(now)))
            change([&] {
                // Like the background, the transparent colour is stored as the index of the
                // nearest palette entry.
                f->transparentIndex =
                    nearestColour(f->palette, {std::uint8_t(c->red()), std::uint8_t(c->green()),
                                               std::uint8_t(c->blue())});
            });
    });
    connect(PaletteBtn, &QPushButton::clicked, this, [this] { PaletteClick(); });

    // Each option is saved as soon as it is toggled.
    connect(ThumbPositionBox, &QCheckBox::toggled, this, [this] {
        showThumbs();
        saveSettings();
    });
    connect(FlatButtonsBox, &QCheckBox::toggled, this, [this](bool on) {
        setFlatButtons(on);
        saveSettings();
    });
    connect(StayOnTopBox, &QCheckBox::toggled, this, [this](bool on) {
        setStayOnTop(on);
        saveSettings();
    });
}

void TAnimatorForm::loadSettings()
{
    settings_ = AnimatorSettings::load();
    // The blockers keep the toggled handlers from saving or redrawing while the boxes are set; the
    // two flags are applied directly below.
    const QSignalBlocker a(ThumbPositionBox), b(FlatButtonsBox), c(StayOnTopBox);
    ThumbPositionBox->setChecked(settings_.thumbnailsShowPosition);
    FlatButtonsBox->setChecked(settings_.flatButtons);
    StayOnTopBox->setChecked(settings_.stayOnTop);
    setFlatButtons(settings_.flatButtons);
    setStayOnTop(settings_.stayOnTop);
}

void TAnimatorForm::saveSettings()
{
    // The folder fields of settings_, set by Open, Insert and Save As, are saved along with these.
    settings_.thumbnailsShowPosition = ThumbPositionBox->isChecked();
    settings_.flatButtons = FlatButtonsBox->isChecked();
    settings_.stayOnTop = StayOnTopBox->isChecked();
    guarded([&] { settings_.save(); });
}

void TAnimatorForm::setFlatButtons(bool flat)
{
    for (QToolButton *b : toolButtons_)
        b->setAutoRaise(flat);
}

void TAnimatorForm::setStayOnTop(bool on)
{
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show(); // a new flag hides the window
}

GifFrame *TAnimatorForm::current()
{
    // Null when nothing is selected or the index is out of range, so every caller checks before
    // using it.
    return selected_ >= 0 && selected_ < int(anim_.frames.size())
               ? &anim_.frames[std::size_t(selected_)]
               : nullptr;
}

ColourReduction TAnimatorForm::reduction() const
{
    return ColourReduction(ColorDepthBox->currentIndex());
}

void TAnimatorForm::select(int frame)
{
    // Clamped to the frames; select(7) with 5 frames selects 4, and an empty animation gives -1.
    selected_ = anim_.frames.empty() ? -1 : std::clamp(frame, 0, int(anim_.frames.size()) - 1);
    // Four thumbnails are visible; a selection outside them scrolls so that it is the rightmost,
    // as selecting 6 sets the scroll to 3 and shows frames 3 to 6.
    if (selected_ >= 0 &&
        (selected_ < ThumbScroll->value() || selected_ >= ThumbScroll->value() + 4))
        ThumbScroll->setValue(std::max(0, selected_ - 3));
    showThumbs();
    showFrameFields();
    if (palette_ && palette_->isVisible() && current())
        palette_->setColours(current()->palette);
}

void TAnimatorForm::change(const std::function<void()> &change)
{
    // Every edit goes through here, so any change marks the animation modified and redraws all
    // fields.
    change();
    modified_ = true;
    showAll();
}

void TAnimatorForm::showAll()
{
    // The earlier value is kept so that a nested call restores it instead of clearing it.
    const bool was = showing_;
    showing_ = true;
    // The text is replaced only when it differs, since setPlainText would move the cursor of a
    // field that is being typed into.
    if (TrailingCommentEdit->toPlainText() != commentText(anim_.trailingComment))
        TrailingCommentEdit->setPlainText(commentText(anim_.trailingComment));
    ScreenWidthEdit->setValue(anim_.width);
    ScreenHeightEdit->setValue(anim_.height);
    ImageCountLabel->setText(QString::number(anim_.frames.size()));
    showPanelColour(BackgroundPanel,
                    anim_.globalPalette.empty()
                        ? QColor()
                        : qColor(anim_.globalPalette[std::size_t(anim_.backgroundIndex)]));
    VersionBox->setCurrentText(QString::fromStdString(anim_.version));
    LoopingBox->setChecked(anim_.looping);
    RepeatForeverBox->setChecked(anim_.repeatCount == 0);
    RepeatCountEdit->setValue(anim_.repeatCount);
    RepeatForeverBox->setEnabled(anim_.looping);
    RepeatCountEdit->setEnabled(anim_.looping && anim_.repeatCount != 0);
    // The maximum lets the last scroll position show the last four frames; 10 frames give 6, and
    // fewer than four give 0.
    ThumbScroll->setRange(0, std::max(0, int(anim_.frames.size()) - int(Thumbs.size())));
    // Restored before the calls below, which guard their own fields.
    showing_ = was;
    showThumbs();
    showFrameFields();
    showCaption();
}

void TAnimatorForm::showThumbs()
{
    for (std::size_t i = 0; i < Thumbs.size(); ++i) {
        const int index = ThumbScroll->value() + int(i);
        QToolButton *t = Thumbs[i];
        // A button past the last frame is disabled and blank.
        const bool exists = index < int(anim_.frames.size());
        t->setEnabled(exists);
        t->setChecked(exists && index == selected_);
        t->setText(exists ? QStringLiteral("Frame # %1").arg(index + 1) : QString());
        if (!exists) {
            t->setIcon(QIcon());
            continue;
        }
        const GifFrame &f = anim_.frames[std::size_t(index)];
        QImage image = toImage(frameToPicture(f));
        // With the option on, the frame is drawn at its offset on a transparent canvas the size of
        // the screen, so the thumbnail shows where the frame sits.
        if (ThumbPositionBox->isChecked() && anim_.width > 0 && anim_.height > 0) {
            QImage screen(anim_.width, anim_.height, QImage::Format_ARGB32);
            screen.fill(Qt::transparent);
            QPainter(&screen).drawImage(f.left, f.top, image);
            image = screen;
        }
        t->setIcon(QPixmap::fromImage(
            image.scaled(kThumbSize, kThumbSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void TAnimatorForm::showFrameFields()
{
    const bool was = showing_;
    showing_ = true;
    const GifFrame *f = current();
    // With no selection a default frame fills the fields, and the loop below disables them.
    const GifFrame none;
    const GifFrame &shown = f ? *f : none;
    for (QWidget *w :
         std::initializer_list<QWidget *>{ImageCommentEdit, LeftEdit, TopEdit, DurationEdit,
                                          UndrawBox, TransparencyBox, TransparentPanel, PaletteBtn})
        w->setEnabled(f);
    if (ImageCommentEdit->toPlainText() != commentText(shown.comment))
        ImageCommentEdit->setPlainText(commentText(shown.comment));
    ImageWidthLabel->setText(QString::number(shown.width));
    ImageHeightLabel->setText(QString::number(shown.height));
    LeftEdit->setValue(shown.left);
    TopEdit->setValue(shown.top);
    DurationEdit->setValue(shown.delayMs / 10);
    UndrawBox->setCurrentIndex(int(shown.disposal));
    TransparencyBox->setChecked(shown.transparentIndex >= 0);
    showPanelColour(TransparentPanel,
                    shown.transparentIndex >= 0 &&
                            std::size_t(shown.transparentIndex) < shown.palette.size()
                        ? qColor(shown.palette[std::size_t(shown.transparentIndex)])
                        : QColor());
    showing_ = was;
}

void TAnimatorForm::showCaption()
{
    QString caption = QString::fromLatin1(product::name);
    // The file name is shown only once the animation has been opened or saved.
    if (!fileName_.isEmpty())
        caption += QStringLiteral(" - ") + fileName_;
    setWindowTitle(caption);
}

} // namespace vq
