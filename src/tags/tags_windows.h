#pragma once
// The tag windows that live as long as the main window: the Tag Chooser, and per custom list
// family its creator and custom tags window. Each is made once, on first use, and only hidden
// when closed.
#include "app/channel.h"
#include "tags/custom_list.h"

#include <QObject>
#include <QPointer>

#include <array>

namespace vq {

class ShellPort;
class TCustomTagsWindow;
class TTagCreator;
class TTagchooser;

class TagsWindows : public QObject {
    Q_OBJECT
public:
    explicit TagsWindows(ShellPort &shell);

    // The main window's hidden copy of the chooser's custom list path (kept in no store).
    Channel gem;

    TTagchooser *chooser() const { return chooser_; }
    TTagCreator *creator(CustomFamily family);
    TCustomTagsWindow *customTags(CustomFamily family);

    void showChooser();
    void runCreator(CustomFamily family);
    void showCustomTags(CustomFamily family);

private:
    ShellPort &shell_;
    TTagchooser *chooser_;
    std::array<QPointer<TTagCreator>, 3> creators_;
    std::array<QPointer<TCustomTagsWindow>, 3> windows_;
};

} // namespace vq
