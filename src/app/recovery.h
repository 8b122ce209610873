#pragma once
// Crash recovery in the windows: every modified document is journaled shortly after its last
// edit, the journal goes when the document is saved or closed, and the next start offers the
// documents of a run that ended without closing.
#include "app/recovery_journal.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QTimer>

namespace vq {

class TEditForm;
class TFrameForm;

// The start-up question: the documents listed, "Recover" (the default) or "Discard";
// closing it decides nothing and the journals wait for the next start.
class RecoveryQuestion : public QDialog {
    Q_OBJECT
public:
    enum Result { Later = QDialog::Rejected, Recover = QDialog::Accepted, Discard = 2 };
    RecoveryQuestion(const std::vector<LeftoverJournals::Document> &documents,
                     QWidget *parent = nullptr);
};

class Recovery : public QObject {
    Q_OBJECT
public:
    // Journals the documents of `frame` into `folder`.
    explicit Recovery(TFrameForm &frame, const QString &folder = defaultRecoveryFolder());
    // A normal end: the close questions had the last word, so the journals go (unless
    // journalAllAndKeep() came first).
    ~Recovery() override;

    // At start: asks once about the journals of runs that ended without closing. Recovered
    // documents open modified under their file names, and the welcome window stays away.
    // Returns whether documents came back.
    bool offerLeftovers();
    // The program ends now without closing its documents (a signal): every modified document
    // is journaled at once and the journals outlive this run.
    void journalAllAndKeep();
    // Returns when the journals asked for are on disk; false when one could not be written.
    bool flush();

    // A journal is written once edits pause this long, and while typing goes on at least
    // every kMaxWaitMs (longer for large documents, whose every copy costs).
    static constexpr int kQuietMs = 1000;
    static constexpr int kMaxWaitMs = 5000;

private:
    void track(TEditForm *doc);
    void journal(TEditForm *doc);
    void journalDirty();

    QString folder_;
    TFrameForm &frame_;
    JournalSession session_;
    QHash<QObject *, int> ids_; // document window -> its journal number
    QSet<TEditForm *> dirty_;
    QTimer quiet_, maxWait_;
    int nextId_ = 1;
};

} // namespace vq
