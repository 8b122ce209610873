/*
 * Makes the Tag Chooser when constructed, and each creator and custom tags window only on its
 * first request. Those windows are kept in QPointer slots indexed by CustomFamily, so a window
 * that has been destroyed is built again on the next call. The chooser's custom list path comes
 * from a saved Html list at start and later from the Html creator. The Knap_Tag builder inserts
 * the chooser's chosen text into the active document. A custom tags window gets its creator
 * through this object, so the two share one creator per family.
 */
#include "tags/tags_windows.h"

#include "app/builders.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/program_folders.h"
#include "tags/custom_tag_windows.h"
#include "tags/tag_chooser.h"
#include "widgets/dialog_look.h"

#include <QFileInfo>
#include <QWidget>

namespace vq {

namespace {

// "Knap_Tag": inserts the chooser's chosen entry as it stands.
class ChosenTagBuilder final : public Builder {
public:
    ChosenTagBuilder(ShellPort &shell, TTagchooser *chooser) : shell_(shell), chooser_(chooser) {}
    void click() override
    {
        // The chooser is held by QPointer, so once it is destroyed a click does nothing.
        if (!chooser_)
            return;
        // An empty optional means nothing is chosen, and nothing is inserted.
        if (const std::optional<std::string> text = chooser_->chosenText())
            shell_.insertIntoActive(*text);
    }

private:
    ShellPort &shell_;
    QPointer<TTagchooser> chooser_;
};

} // namespace

TagsWindows::TagsWindows(ShellPort &shell) : QObject(shell.widget()), shell_(shell)
{
    // The chooser's create callback opens the Html creator modally through runCreator.
    chooser_ = new TTagchooser(shell, gem, [this] { runCreator(CustomFamily::Html); });
    // A list saved in an earlier run shows under "Custom" from the start.
    const QString saved = ProgramFolders::homeFile(customFamily(CustomFamily::Html).file);
    if (QFileInfo::exists(saved))
        chooser_->setCustomPath(saved);
    shell.builders().add(QStringLiteral("Knap_Tag"),
                         std::make_unique<ChosenTagBuilder>(shell, chooser_));
}

TTagCreator *TagsWindows::creator(CustomFamily family)
{
    // slot is a reference into the array, so assigning it below stores the window for later calls.
    // The family's value must be below 3 to index the array.
    QPointer<TTagCreator> &slot = creators_[std::size_t(family)];
    if (!slot) {
        std::function<void(const QString &)> toChooser;
        // Only the Html creator passes its saved list path on to the chooser; other families get
        // an empty callback.
        if (family == CustomFamily::Html)
            toChooser = [this](const QString &path) { chooser_->setCustomPath(path); };
        slot = new TTagCreator(family, shell_.widget(), std::move(toChooser));
    }
    return slot;
}

TCustomTagsWindow *TagsWindows::customTags(CustomFamily family)
{
    QPointer<TCustomTagsWindow> &slot = windows_[std::size_t(family)];
    // The window gets a getter rather than a creator, so the creator is made only when the window
    // first asks for it.
    if (!slot)
        slot = new TCustomTagsWindow(family, shell_, [this, family] { return creator(family); });
    return slot;
}

void TagsWindows::showChooser() { showOnTop(chooser_); }

void TagsWindows::runCreator(CustomFamily family)
{
    TTagCreator *window = creator(family);
    centreOnParent(window);
    ui().exec(window);
}

void TagsWindows::showCustomTags(CustomFamily family)
{
    TCustomTagsWindow *window = customTags(family);
    // A window that is already visible is reloaded before it is brought to the top.
    if (window->isVisible())
        window->reload();
    showOnTop(window);
}

} // namespace vq
