/*
 * Builds the Preview tab of one document window: a fixed-height tool bar of eleven buttons and an
 * address box, above an area that gets the browser on first use. Each button and address event
 * runs its handler inside guarded. Each handler reaches the page through browser(), which creates
 * the TPreviewHTML lazily, so the engine loads only when the tab changes or a command needs it.
 * attachPreview adds the pane to the window's page tabs and calls PageControl2Change on each tab
 * switch. TypedAddress, BackCount and ForwardCount carry state from the handlers to
 * PreviewHTML1AfterNavigate, which files typed addresses and re-enables Back.
 */
#include "panels/preview_pane.h"

#include "app/error_dialog.h"
#include "app/menu_builder.h"
#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "editor/plus_memo.h"
#include "panels/address_combo.h"
#include "panels/document_source.h"
#include "panels/preview_glyphs.h"
#include "panels/preview_html.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// The last row starts at 40 and, with ButtonSize 24, ends at 64, inside this height.
constexpr int PanelHeight = 65;
constexpr int ButtonSize = 24;
// Top of each button row by row number: row 1 holds the tool buttons at 8, and row 2 holds Go to
// and the address box at 40. No button here uses row 0.
constexpr int RowTop[] = {0, 8, 40};
// The address box starts at 40, just right of the Go to button (8 + 24 = 32), plus a gap.
constexpr int UrlsWidth = 473;

} // namespace

QString TPreviewPane::defaultHomepage() { return product::homePage(); }
QString TPreviewPane::defaultSearchpage() { return QStringLiteral("https://duckduckgo.com/"); }
QString TPreviewPane::previewFile()
{
    return ProgramFolders::homeFile(QStringLiteral("preview.htm"));
}

TPreviewPane::TPreviewPane(DocumentPort &doc) : doc_(doc)
{
    setObjectName(QStringLiteral("PreviewPane"));
    // The tool bar's children are placed by setGeometry rather than a layout, so the bar gets a
    // fixed height instead.
    Panel = new QWidget;
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedHeight(PanelHeight);

    // Each button is placed by row and left pixel, 24 apart within a group and 32 between groups
    // (Open 8, Reload 32, Back 64).
    SpeedButton3 = addButton("SpeedButton3", "Open", 1, 8, int(PreviewGlyph::Open),
                             &TPreviewPane::SpeedButton3Click);
    SpeedButton4 = addButton("SpeedButton4", "Reload", 1, 32, int(PreviewGlyph::Reload),
                             &TPreviewPane::SpeedButton4Click);
    BackBtn =
        addButton("BackBtn", "Goback", 1, 64, int(PreviewGlyph::Back), &TPreviewPane::BackBtnClick);
    ForwardBtn = addButton("ForwardBtn", "GoForward", 1, 88, int(PreviewGlyph::Forward),
                           &TPreviewPane::ForwardBtnClick);
    SpeedButton12 = addButton("SpeedButton12", "Stop", 1, 120, int(PreviewGlyph::Stop),
                              &TPreviewPane::SpeedButton12Click);
    SpeedButton13 = addButton("SpeedButton13", "Search", 1, 152, int(PreviewGlyph::Search),
                              &TPreviewPane::SpeedButton13Click);
    SpeedButton14 = addButton("SpeedButton14", "Home", 1, 176, int(PreviewGlyph::Home),
                              &TPreviewPane::SpeedButton14Click);
    SpeedButton15 = addButton("SpeedButton15", "Font size", 1, 208, int(PreviewGlyph::FontSize),
                              &TPreviewPane::SpeedButton15Click);
    SpeedButton5 = addButton("SpeedButton5",
                             "View Source - You can not view the source of your active documents",
                             1, 240, int(PreviewGlyph::Source), &TPreviewPane::SpeedButton5Click);
    SpeedButton11 = addButton("SpeedButton11", "Email", 1, 272, int(PreviewGlyph::Email),
                              &TPreviewPane::SpeedButton11Click);
    SpeedButton7 = addButton("SpeedButton7", "Go to...", 2, 8, int(PreviewGlyph::GoTo),
                             &TPreviewPane::SpeedButton7Click);

    URLs = new AddressCombo(Panel);
    URLs->setObjectName(QStringLiteral("URLs"));
    // The list starts with a bare scheme and the home page; typed or opened addresses are inserted
    // above them by PreviewHTML1AfterNavigate.
    URLs->addItems({QStringLiteral("http://"), defaultHomepage()});
    URLs->setGeometry(40, RowTop[2], UrlsWidth, ButtonSize);
    // Choosing an entry navigates without setting TypedAddress.
    connect(URLs, &QComboBox::activated, this, [this] { guarded([this] { URLsClick(); }); });
    connect(URLs, &AddressCombo::keyDown, this, [this](QKeyEvent *key) {
        // Only Return or Enter is taken; other keys are left unaccepted.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return;
        key->accept();
        guarded([this] {
            // Set before navigating, so the completed load files the typed address at the top of
            // the list.
            TypedAddress = true;
            browser()->Navigate(URLs->currentText());
        });
    });

    // Its layout stays empty until browser() adds the page view.
    browserArea_ = new QWidget;
    browserArea_->setObjectName(QStringLiteral("BrowserArea"));
    auto *areaLayout = new QVBoxLayout(browserArea_);
    areaLayout->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel);
    // Stretch 1 gives all the height under the tool bar to the browser area.
    layout->addWidget(browserArea_, 1);

    // Uses SpeedButton11, so it must run after the buttons are made.
    followQuickEmail();
}

QToolButton *TPreviewPane::addButton(const char *name, const QString &hint, int row, int left,
                                     int glyph, void (TPreviewPane::*handler)())
{
    auto *b = new QToolButton(Panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setIcon(previewGlyph(PreviewGlyph(glyph)));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(left, RowTop[row], ButtonSize, ButtonSize);
    // The member pointer is captured, so one lambda serves every button, each handler running
    // inside guarded.
    connect(b, &QToolButton::clicked, this,
            [this, handler] { guarded([&] { (this->*handler)(); }); });
    return b;
}

// "Email" runs the window's Quick Email command and is usable exactly when that command is.
void TPreviewPane::followQuickEmail()
{
    // Without a QuickEmail1 command the button stays disabled, since nothing is connected to
    // change it.
    QAction *quickEmail = doc_.menus().contains(QStringLiteral("QuickEmail1"))
                              ? doc_.menus().action(QStringLiteral("QuickEmail1"))
                              : nullptr;
    SpeedButton11->setEnabled(quickEmail && quickEmail->isEnabled());
    // SpeedButton11 is the context, so the connection ends when the button is destroyed.
    if (quickEmail)
        connect(quickEmail, &QAction::changed, SpeedButton11,
                [this, quickEmail] { SpeedButton11->setEnabled(quickEmail->isEnabled()); });
}

TPreviewHTML *TPreviewPane::browser()
{
    // Made on the first call; the defaults become its Homepage and Searchpage, and its completed
    // loads go to this pane's bookkeeping.
    if (!PreviewHTML1) {
        PreviewHTML1 = new TPreviewHTML(browserArea_);
        PreviewHTML1->Homepage = defaultHomepage();
        PreviewHTML1->Searchpage = defaultSearchpage();
        PreviewHTML1->OnAfterNavigate = [this] { PreviewHTML1AfterNavigate(); };
        browserArea_->layout()->addWidget(PreviewHTML1);
    }
    return PreviewHTML1;
}

void TPreviewPane::writeDocumentTo(const QString &path)
{
    // Atomic, as a save: a failed write leaves the old file whole and throws, so nothing
    // that would follow it happens.
    writeFileAtomically(path.toStdString(), doc_.memo().Text());
}

// Runs on every current-tab change of the page tabs, not only when Preview becomes current, so
// each switch rewrites the preview file of an untitled document.
void TPreviewPane::PageControl2Change()
{
    // The file on disk is what is shown: unsaved edits of a named document wait for Reload.
    if (doc_.untitled()) {
        // If the write throws, the navigation below is skipped and the old page stays.
        writeDocumentTo(previewFile());
        browser()->Navigate(previewFile());
    } else {
        browser()->Navigate(doc_.fileName());
    }
}

void TPreviewPane::SpeedButton3Click()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = documentOpenFilter();
    request.defaultSuffix = QStringLiteral("htm");
    request.multiple = true;
    // Several files may be chosen; only the first is shown.
    const QStringList chosen = ui().openFiles(request);
    if (chosen.isEmpty())
        return;
    TypedAddress = true;
    browser()->Navigate(chosen.first());
}

void TPreviewPane::SpeedButton4Click()
{
    // Like Save, but the document keeps its modified mark: closing still asks.
    writeDocumentTo(doc_.untitled() ? previewFile() : doc_.fileName());
    // Reloads whatever page the browser is on, which may not be the file just written if the user
    // has navigated elsewhere.
    browser()->Refresh();
}

void TPreviewPane::BackBtnClick()
{
    // Back and Forward are counted here, not read from the engine's history.
    TypedAddress = false;
    browser()->GoBack();
    --BackCount;
    ++ForwardCount;
    ForwardBtn->setEnabled(true);
    // BackCount includes the page shown, so 1 means no earlier page: after three filed pages
    // BackCount is 3, and two clicks bring it to 1 and disable Back.
    if (BackCount == 1)
        BackBtn->setEnabled(false);
}

void TPreviewPane::ForwardBtnClick()
{
    TypedAddress = false;
    browser()->GoForward();
    ++BackCount;
    --ForwardCount;
    BackBtn->setEnabled(true);
    // Forward turns off once every Back step has been undone.
    if (ForwardCount == 0)
        ForwardBtn->setEnabled(false);
}

void TPreviewPane::SpeedButton12Click() { browser()->Stop(); }
void TPreviewPane::SpeedButton13Click() { browser()->GoSearch(); }
void TPreviewPane::SpeedButton14Click() { browser()->GoHome(); }
void TPreviewPane::SpeedButton15Click() { browser()->stepTextSize(); }

void TPreviewPane::SpeedButton5Click()
{
    // With no source window, the button does nothing.
    TDocSourceFrm *source = DocSourceFrm();
    if (!source)
        return;
    source->show();
    source->raise();
    // LocationName gives a local page's file path, otherwise its title or address.
    source->loadFile(browser()->LocationName());
}

void TPreviewPane::SpeedButton11Click()
{
    // Looked up again on each click rather than kept from followQuickEmail.
    if (doc_.menus().contains(QStringLiteral("QuickEmail1")))
        doc_.menus().action(QStringLiteral("QuickEmail1"))->trigger();
}

void TPreviewPane::SpeedButton7Click()
{
    // The typed address becomes this browser's home page, so later Home clicks go there too.
    browser()->Homepage = URLs->currentText();
    browser()->GoHome();
}

void TPreviewPane::URLsClick() { browser()->Navigate(URLs->currentText()); }

void TPreviewPane::PreviewHTML1AfterNavigate()
{
    // Only addresses reached by typing or Open are filed; Back, Forward and list choices only show
    // the address.
    const QString address = PreviewHTML1->LocationURL();
    if (TypedAddress) {
        TypedAddress = false;
        int found = -1;
        // Compared without case; the first match wins.
        for (int i = 0; i < URLs->count() && found < 0; ++i)
            if (URLs->itemText(i).compare(address, Qt::CaseInsensitive) == 0)
                found = i;
        // A new address goes on top and raises BackCount; a listed one moves to the top, and one
        // already at index 0 stays put.
        if (found < 0) {
            ++BackCount;
            URLs->insertItem(0, address);
        } else if (found > 0) {
            const QString item = URLs->itemText(found);
            URLs->removeItem(found);
            URLs->insertItem(0, item);
        }
    }
    // The edit text always shows the engine's address, filed or not.
    URLs->setEditText(address);
    if (BackCount > 1)
        BackBtn->setEnabled(true);
    emit afterNavigate();
}

TPreviewPane *previewPaneOf(DocumentPort &doc)
{
    // Found by object name among all descendants of the page tabs.
    return doc.pageTabs() ? doc.pageTabs()->findChild<TPreviewPane *>(QStringLiteral("PreviewPane"))
                          : nullptr;
}

void attachPreview(DocumentPort &doc)
{
    auto *pane = new TPreviewPane(doc);
    // addTab reparents the pane into the tab widget.
    doc.pageTabs()->addTab(pane, QStringLiteral("Preview"));
    // The pane is the context, so the connection ends with the pane.
    QObject::connect(doc.pageTabs(), &QTabWidget::currentChanged, pane,
                     [pane] { guarded([pane] { pane->PageControl2Change(); }); });
}

} // namespace vq
