/*
 * Builds the Link and Email tabs with one table-driven builder. Each SlotsTab gives the scroll
 * area's name, a caption pattern, an HREF prefix and four slots; each slot names an address edit,
 * a description edit and an Insert button, plus the store keys of the two edits. createSlotsTab
 * binds each edit to the store under its key, sets default text only in the first slot, and
 * connects each Insert button to write an anchor into the document.
 */
#include "panels/link_tabs.h"

#include "app/product.h"
#include "app/shell_ports.h"
#include "store/store_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace vq {

QString feedbackInvitation() { return QStringLiteral("Tell us what you think of Velquint 5"); }

namespace {

struct Slot {
    // Object names given to the slot's widgets.
    const char *address, *description, *button; // component names
    // Keys under which the store keeps the two edits.
    const char *addressKey, *descriptionKey;
};

struct SlotsTab {
    const char *name;
    const char *addressLabel; // "URL %1"
    // The Email tab's "mailto:" turns the address "a@b" into HREF="mailto:a@b"; the Link tab adds
    // nothing.
    const char *hrefPrefix;   // before the address inside HREF
    Slot slot[4];
};

const SlotsTab kLinkTab = {"LinkTab",
                           "URL %1",
                           "",
                           {
                               {"Url1", "Desc1", "SpeedButton48", "url1", "desc1"},
                               {"url2", "desc2", "SpeedButton49", "url2", "desc2"},
                               {"url3", "desc3", "SpeedButton50", "url3", "desc3"},
                               {"url4", "desc4", "SpeedButton51", "url4", "desc4"},
                           }};

const SlotsTab kEmailTab = {"EmailTab",
                            "Email %1",
                            "mailto:",
                            {
                                {"EEmail1", "EDesc1", "SpeedButton55", "email1", "desc5"},
                                {"EEmail2", "Edesc2", "SpeedButton54", "email2", "desc6"},
                                {"Eemail3", "EDesc3", "SpeedButton53", "email3", "desc7"},
                                {"EEmail4", "EDesc4", "SpeedButton52", "email4", "desc8"},
                            }};

// The text is set before setStore and Loaded are called.
StoreEdit *slotEdit(const char *name, ControlStore *store, const char *key, const QString &text)
{
    auto *edit = new StoreEdit;
    edit->setObjectName(name);
    edit->setText(text);
    edit->setStore(store, QString::fromLatin1(key));
    edit->Loaded();
    return edit;
}

QWidget *createSlotsTab(DocumentPort &doc, ControlStore *store, const SlotsTab &tab,
                        const QString &firstAddress, const QString &firstDescription)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    int row = 0;
    for (int i = 0; i < 4; ++i) {
        const Slot &s = tab.slot[i];
        StoreEdit *address =
            slotEdit(s.address, store, s.addressKey, i == 0 ? firstAddress : QString());
        StoreEdit *description =
            slotEdit(s.description, store, s.descriptionKey, i == 0 ? firstDescription : QString());
        auto *insert = new QToolButton;
        insert->setObjectName(s.button);
        insert->setText(QStringLiteral("Insert"));
        insert->setToolTip(QStringLiteral("Insert at the caret"));
        const QString prefix = QString::fromLatin1(tab.hrefPrefix);
        // The connection's context is the document's widget, so it ends when that widget is
        // destroyed.
        QObject::connect(
            insert, &QToolButton::clicked, doc.widget(), [&doc, address, description, prefix] {
                // Texts go in as typed: no escaping, an empty address gives an empty HREF.
                doc.insertText(doc.encode(QStringLiteral("<A HREF=\"") + prefix + address->text() +
                                          QStringLiteral("\">") + description->text() +
                                          QStringLiteral("</A>")));
                // Returns focus to the editor after the insert.
                doc.focusEditor();
            });
        // An 8-pixel spacer row goes between slots, not before the first. Slot 0 takes rows 0 to
        // 3, and each later slot takes five rows, so the loop ends with row at 19.
        if (i > 0)
            grid->setRowMinimumHeight(row++, 8);
        grid->addWidget(new QLabel(QString::fromLatin1(tab.addressLabel).arg(i + 1)), row++, 0, 1,
                        2);
        grid->addWidget(address, row++, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Description %1").arg(i + 1)), row++, 0, 1, 2);
        grid->addWidget(description, row, 0);
        grid->addWidget(insert, row++, 1);
    }
    // The stretch in the row after the last slot pushes the slots to the top.
    grid->setRowStretch(row, 1);
    // Only the edit column grows; the Insert buttons keep their width.
    grid->setColumnStretch(0, 1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(tab.name);
    scroll->setWidget(page);
    // The page follows the panel's width, and with the horizontal bar off only a vertical bar can
    // appear.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace

QWidget *createLinkTab(DocumentPort &doc, ControlStore *store)
{
    // The first link slot starts with the product's home page and its title.
    return createSlotsTab(doc, store, kLinkTab, product::homePage(), product::homePageTitle());
}

QWidget *createEmailTab(DocumentPort &doc, ControlStore *store)
{
    // The first e-mail slot starts with the product's feedback address and the invitation text.
    return createSlotsTab(doc, store, kEmailTab, product::feedbackAddress(), feedbackInvitation());
}

} // namespace vq
