/*
 * Builds the settings window and converts between its controls and EditorPreferences. The
 * constructor creates the controls and fills them with the defaults through setPreferences({})
 * before it connects any control to changed(), so that filling sends nothing. preferences() reads
 * the controls back and turns the desktop's fixed font at its own size into the default (empty
 * family, size 0). editorFontFor() turns preferences into the document windows' font, and
 * setPreferences() uses it to decide what the font controls show.
 */
#include "app/settings_form.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

namespace {
QFont fixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

int pointSizeOf(const QFont &f)
{
    // A font sized in pixels reports no point size.
    return f.pointSize() > 0 ? f.pointSize() : 10;
}
} // namespace

// An empty family keeps the desktop's fixed font. A family starts a new font with the TypeWriter
// hint and the fixed font's point size, so a family with size 0 still gets the desktop's size; a
// positive fontSize then overrides either. Example: family "X", size 0, fixed font at 11 pt gives
// X at 11 pt; size 14 gives X at 14 pt.
QFont editorFontFor(const EditorPreferences &p)
{
    QFont f = fixedFont();
    if (!p.fontFamily.isEmpty()) {
        f = QFont(p.fontFamily);
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSize(pointSizeOf(fixedFont()));
    }
    if (p.fontSize > 0)
        f.setPointSize(p.fontSize);
    return f;
}

TSettings::TSettings(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("Settings");
    setWindowTitle(QStringLiteral("Settings"));
    LeftPanel = new QCheckBox(QStringLiteral("Left Panel"));
    LeftPanel->setObjectName("LeftPanel");
    LeftPanel->setChecked(true);
    Keyword = new QCheckBox(QStringLiteral("Keyword"));
    Keyword->setObjectName("Keyword");
    Keyword->setChecked(true);
    Keyword->setVisible(false);

    EditorFont = new QFontComboBox;
    EditorFont->setObjectName("EditorFont");
    EditorFontSize = new QSpinBox;
    EditorFontSize->setObjectName("EditorFontSize");
    EditorFontSize->setRange(EditorPreferences::kMinFontSize, EditorPreferences::kMaxFontSize);
    EditorFontSize->setSuffix(QStringLiteral(" pt"));
    TabWidth = new QSpinBox;
    TabWidth->setObjectName("TabWidth");
    TabWidth->setRange(EditorPreferences::kMinTabWidth, EditorPreferences::kMaxTabWidth);
    TabWidth->setSuffix(QStringLiteral(" blanks"));
    KeepIndentation = new QCheckBox(QStringLiteral("Keep indentation on Enter"));
    KeepIndentation->setObjectName("KeepIndentation");
    NewDocumentsLF = new QCheckBox(QStringLiteral("New documents use Unix line breaks (LF)"));
    NewDocumentsLF->setObjectName("NewDocumentsLF");
    // defaultFamily_ is read back from the combo box after it selects the fixed font, because
    // preferences() compares it with the combo box's own family string.
    EditorFont->setCurrentFont(fixedFont());
    defaultFamily_ = EditorFont->currentFont().family();
    setPreferences({});

    // The connections come after setPreferences({}), so the defaults shown above send no
    // changed().
    for (QCheckBox *box : {LeftPanel, Keyword, KeepIndentation, NewDocumentsLF})
        connect(box, &QCheckBox::toggled, this, &TSettings::changed);
    connect(EditorFont, &QFontComboBox::currentFontChanged, this, &TSettings::changed);
    for (QSpinBox *spin : {EditorFontSize, TabWidth})
        connect(spin, &QSpinBox::valueChanged, this, &TSettings::changed);

    auto *editor = new QGroupBox(QStringLiteral("Editor"));
    auto *form = new QFormLayout(editor);
    form->addRow(QStringLiteral("&Font:"), EditorFont);
    form->addRow(QStringLiteral("&Size:"), EditorFontSize);
    form->addRow(QStringLiteral("&Tab width:"), TabWidth);
    form->addRow(KeepIndentation);
    form->addRow(NewDocumentsLF);

    auto *close = new QPushButton(QStringLiteral("&Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LeftPanel);
    layout->addWidget(Keyword);
    layout->addWidget(editor);
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignRight);
}

bool TSettings::leftPanel() const { return LeftPanel->isChecked(); }
bool TSettings::keyword() const { return Keyword->isChecked(); }

EditorPreferences TSettings::preferences() const
{
    EditorPreferences p;
    p.fontFamily = EditorFont->currentFont().family();
    p.fontSize = EditorFontSize->value();
    // Only when both the family and the size match the fixed font is the choice folded into the
    // default; editorFontFor() then uses whatever fixed font the desktop has at that time.
    // Example: fixed font "Mono" 10 pt, user picks Mono at 12 pt: family "Mono" and size 12 are
    // kept.
    if (p.fontFamily == defaultFamily_ && p.fontSize == pointSizeOf(fixedFont())) {
        p.fontFamily.clear();
        p.fontSize = 0;
    }
    p.tabWidth = TabWidth->value();
    p.keepIndentation = KeepIndentation->isChecked();
    p.newDocumentsLf = NewDocumentsLF->isChecked();
    return p;
}

void TSettings::setPreferences(const EditorPreferences &p)
{
    // All five editor controls are blocked for the whole function; LeftPanel and Keyword are not
    // touched.
    const QSignalBlocker b1(EditorFont), b2(EditorFontSize), b3(TabWidth), b4(KeepIndentation),
        b5(NewDocumentsLF);
    const QFont f = editorFontFor(p);
    EditorFont->setCurrentFont(f);
    // The size comes from the resolved font, so a size of 0 shows the fixed font's point size (10
    // for a pixel-sized one). The spin box clamps a value outside its range.
    EditorFontSize->setValue(pointSizeOf(f));
    TabWidth->setValue(p.tabWidth);
    KeepIndentation->setChecked(p.keepIndentation);
    NewDocumentsLF->setChecked(p.newDocumentsLf);
}

} // namespace vq
