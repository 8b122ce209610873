/*
 * Shows the start-up question listing leftover documents, and journals the frame's documents: each
 * window gets a number, and its text goes to a JournalSession once edits pause or a maximum wait
 * runs out. A journal is removed when its document is saved, closed or no longer modified.
 * offerLeftovers reads other runs' journals, and either reopens them as modified documents,
 * journaling them afresh before the old copies go, or discards them, or leaves them for the next
 * start.
 */
#include "app/recovery.h"

#include "app/edit_form.h"
#include "app/frame_form.h"
#include "app/ui_services.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

RecoveryQuestion::RecoveryQuestion(const std::vector<LeftoverJournals::Document> &documents,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName("RecoveryQuestion");
    setWindowTitle(QStringLiteral("Recover Documents"));
    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *text = new QLabel(QStringLiteral(
        "Velquint 5 did not close properly last time. These documents had changes that were "
        "not saved:"));
    text->setWordWrap(true);
    auto *list = new QListWidget;
    list->setObjectName("documents");
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    for (const auto &d : documents) {
        auto *item =
            new QListWidgetItem(d.entry.path.isEmpty() ? TEditForm::Untitled : d.entry.path, list);
        item->setToolTip(item->text());
    }
    // Tall enough for up to eight rows; with three documents, three rows plus the frame and 4
    // pixels.
    list->setMaximumHeight(list->sizeHintForRow(0) * std::min<int>(int(documents.size()), 8) +
                           2 * list->frameWidth() + 4);
    auto *hint = new QLabel(
        QStringLiteral("Recover opens them as unsaved documents. Discard deletes these copies."));
    hint->setWordWrap(true);

    auto *buttons = new QDialogButtonBox;
    QPushButton *recover =
        buttons->addButton(QStringLiteral("&Recover"), QDialogButtonBox::AcceptRole);
    recover->setObjectName("recoverButton");
    QPushButton *discard =
        buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName("discardButton");
    recover->setDefault(true);
    recover->setFocus();
    // The buttons end the dialog with Result values directly, so Discard returns 2, while closing
    // the window gives Rejected, which is Later.
    connect(recover, &QPushButton::clicked, this, [this] { done(Recover); });
    connect(discard, &QPushButton::clicked, this, [this] { done(Discard); });

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *body = new QVBoxLayout;
    body->addWidget(text);
    body->addWidget(list);
    body->addWidget(hint);
    top->addLayout(body, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

Recovery::Recovery(TFrameForm &frame, const QString &folder)
    : folder_(folder), frame_(frame), session_(folder)
{
    // Both timers end in journalDirty, which stops both, so whichever fires first writes every
    // dirty document.
    for (QTimer *t : {&quiet_, &maxWait_}) {
        t->setSingleShot(true);
        connect(t, &QTimer::timeout, this, &Recovery::journalDirty);
    }
    quiet_.setInterval(kQuietMs);
    connect(&frame_, &TFrameForm::documentCreated, this, &Recovery::track);
    for (TEditForm *doc : frame_.documents())
        track(doc);
}

Recovery::~Recovery() = default;

void Recovery::track(TEditForm *doc)
{
    // Without this check a second call would connect every signal again.
    if (ids_.contains(doc))
        return;
    // Numbers are never reused within a run, so a later document never takes a closed one's
    // journal file.
    ids_.insert(doc, nextId_++);
    connect(doc, &TEditForm::textChanged, this, [this, doc] {
        dirty_.insert(doc);
        quiet_.start();
        // Only the first edit after a write starts it, so steady typing cannot push it back the
        // way it restarts quiet_. For 40 MB: 40,000,000 / 2000 = 20,000 ms; anything under 10 MB
        // clamps up to 5000.
        if (!maxWait_.isActive()) {
            // A large document waits longer, a second per 2 MB: every journal copies all of it.
            const qint64 bytes = doc->PlusMemo1.CharCount();
            maxWait_.start(int(std::clamp<qint64>(bytes / 2000, kMaxWaitMs, 120'000)));
        }
    });
    connect(doc, &TEditForm::saved, this, [this, doc] {
        dirty_.remove(doc);
        session_.remove(ids_.value(doc));
    });
    // The pointer is only a key by now: the window is no longer a TEditForm.
    connect(doc, &QObject::destroyed, this, [this, doc](QObject *gone) {
        dirty_.remove(doc);
        session_.remove(ids_.take(gone));
    });
    // A document already modified when tracked is journaled at once instead of waiting for its
    // next edit.
    if (doc->PlusMemo1.Modified())
        journal(doc);
}

void Recovery::journal(TEditForm *doc)
{
    dirty_.remove(doc);
    const int id = ids_.value(doc);
    // With no unsaved changes left, the old journal is removed rather than rewritten.
    if (!doc->PlusMemo1.Modified()) {
        session_.remove(id);
        return;
    }
    const TextBuffer &text = doc->PlusMemo1.buffer();
    // The bytes are copied here; the file is written on the journal's own thread.
    session_.write(id, doc->FileName == TEditForm::Untitled ? QString() : doc->FileName,
                   text.view(0, text.length()));
}

void Recovery::journalDirty()
{
    quiet_.stop();
    maxWait_.stop();
    // Iterates a copy because journal removes each document from dirty_.
    const QSet<TEditForm *> dirty = dirty_;
    for (TEditForm *doc : dirty)
        journal(doc);
}

void Recovery::journalAllAndKeep()
{
    quiet_.stop();
    maxWait_.stop();
    // Every document, not only the dirty ones; keepJournals then leaves the files on disk when the
    // session ends, and flush waits until they are written.
    for (TEditForm *doc : frame_.documents())
        journal(doc);
    session_.keepJournals();
    session_.flush();
}

bool Recovery::flush() { return session_.flush(); }

bool Recovery::offerLeftovers()
{
    LeftoverJournals leftovers(folder_);
    if (leftovers.documents().empty()) {
        leftovers.discard(); // lock files of killed runs that had nothing to journal
        return false;
    }
    // The start-up window is put away before asking and comes back only when nothing was
    // recovered.
    frame_.cancelStartup();
    RecoveryQuestion question(leftovers.documents(), &frame_);
    const int answer = ui().exec(&question);
    if (answer == RecoveryQuestion::Recover) {
        for (const auto &d : leftovers.documents()) {
            TEditForm *doc = frame_.createDocument();
            // Marked modified and under this run's journal, so a recovered document counts as
            // unsaved until it is saved.
            doc->PlusMemo1.SetText(d.entry.bytes);
            doc->PlusMemo1.SetSelStart(0);
            doc->PlusMemo1.SetModified(true);
            if (!d.entry.path.isEmpty()) {
                doc->FileName = d.entry.path;
                doc->setCaption(QFileInfo(d.entry.path).fileName());
            }
            journal(doc);
        }
        // The old copies go only once this run's own journals hold the documents.
        if (session_.flush())
            leftovers.discard();
        return true;
    }
    // Later neither recovers nor discards, so the files wait for the next start.
    if (answer == RecoveryQuestion::Discard)
        leftovers.discard();
    frame_.showStartup();
    return false;
}

} // namespace vq
