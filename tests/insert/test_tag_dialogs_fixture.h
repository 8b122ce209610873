#pragma once
// A main window with one document, fresh program and configuration folders, and scripted
// UI services: the insertion dialogs are driven from their menu entries as a user does.
#include "app/edit_form.h"
#include "app/frame_form.h"
#include "base/program_folders.h"
#include "insert/tag_dialog.h"
#include "support/app_fixture.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace vq::test {

// Expected texts with single quotes standing for the double ones, so they stay readable.
inline std::string dq(std::string s)
{
    std::replace(s.begin(), s.end(), '\'', '"');
    return s;
}

struct DialogFixture : AppFixture {
    QTemporaryDir *home = nullptr, *config = nullptr, *files = nullptr;
    ScriptedUi *ui = nullptr;
    TFrameForm *frame = nullptr;
    TEditForm *doc = nullptr;

    void init()
    {
        startApp();
        home = home_.get();
        config = config_.get();
        files = files_.get();
        ui = ui_.get();
        frame = frame_.get();
        doc = frame->createDocument();
        doc->PlusMemo1.SetText("[]");
        doc->PlusMemo1.SetSelStart(1); // between the brackets
        doc->PlusMemo1.SetModified(false);
    }

    void cleanup()
    {
        stopApp();
        ui = nullptr;
        frame = nullptr;
        doc = nullptr;
    }

    QString file(const QString &name) const { return files->filePath(name); }
    std::string text() const { return doc->PlusMemo1.Text(); }

    // The next modal run: `fill` gets the dialog while it is shown modally and ends it (OK,
    // Cancel, close), or leaves it open, which counts as cancelled.
    void expectDialog(std::function<void(TagDialog *)> fill)
    {
        ui->expectExec([fill](QDialog *dialog) {
            auto *d = qobject_cast<TagDialog *>(dialog);
            if (!d) {
                qWarning("not a tag dialog");
                return 0;
            }
            fill(d);
            return d->result();
        });
    }

    void runMenu(const char *menu, std::function<void(TagDialog *)> fill)
    {
        expectDialog(std::move(fill));
        QAction *a = doc->Menus.action(menu);
        QVERIFY2(a->isEnabled(), menu);
        a->trigger();
    }

    // The same for the dialogs that are classes of their own.
    template <class Dialog>
    void runMenuWith(const char *menu, std::function<void(Dialog *)> fill)
    {
        ui->expectExec([fill](QDialog *dialog) {
            auto *d = qobject_cast<Dialog *>(dialog);
            if (!d) {
                qWarning("not the expected dialog");
                return 0;
            }
            fill(d);
            return d->result();
        });
        QAction *a = doc->Menus.action(menu);
        QVERIFY2(a->isEnabled(), menu);
        a->trigger();
    }

    // Opens, fills fields by name and confirms.
    void confirm(const char *menu, QList<QPair<const char *, QString>> fields = {})
    {
        runMenu(menu, [fields](TagDialog *d) {
            for (const auto &[name, value] : fields)
                d->setFieldText(name, value);
            d->okButton()->click();
        });
    }
};

} // namespace vq::test
