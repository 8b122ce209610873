#pragma once
// A fresh program for each end-to-end test: empty program, configuration and work folders,
// scripted UI services and a shown main window with every feature attached.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "base/program_folders.h"
#include "program/register_features.h"
#include "support/scripted_ui.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vq::test {

class AppFixture {
protected:
    std::unique_ptr<QTemporaryDir> home_, config_, files_, state_;
    std::unique_ptr<ScriptedUi> ui_;
    std::unique_ptr<TFrameForm> frame_;

    void startApp()
    {
        home_ = std::make_unique<QTemporaryDir>();
        config_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        state_ = std::make_unique<QTemporaryDir>();
        qputenv("VELQUINT_HOME", home_->path().toUtf8());
        qputenv("VELQUINT_CONFIG", config_->path().toUtf8());
        qputenv("XDG_STATE_HOME", state_->path().toUtf8()); // recovery journals
        ProgramFolders::reset();
        ui_ = std::make_unique<ScriptedUi>();
        frame_ = std::make_unique<TFrameForm>();
        frame_->show();
    }

    // Closes without questions: the tests' edits are thrown away.
    void stopApp()
    {
        if (frame_)
            for (TEditForm *d : frame_->documents())
                d->PlusMemo1.SetModified(false);
        frame_.reset();
        ui_.reset();
    }

    QString file(const QString &name) const { return files_->filePath(name); }
    static void trigger(TEditForm *d, const char *name) { d->Menus.action(name)->trigger(); }
};

} // namespace vq::test

// The program's own application object (errors escaping event handlers are caught as in the
// program) with every feature registered.
#define VQ_APP_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); /* tests run as root */                       \
        vq::VelquintApplication app(argc, argv);                                                   \
        vq::registerAllFeatures();                                                                 \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
