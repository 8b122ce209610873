/*
 * Adds the HD Sound Recorder menu action to each document window and opens the recorder over that
 * document's shell widget.
 */
#include "tools/recorder/recorder_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/recorder/recorder_window.h"

namespace vq {

void attachRecorder(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        doc.menus().on("HDSoundRecorder1", [&doc] { HDSoundRecorder1Click(doc.shell().widget()); });
    });
}

} // namespace vq
