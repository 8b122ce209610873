/*
 * Wires the image tools into the shell: one palette window for the whole run, and the four tool
 * menu items in each document window.
 */
#include "tools/images/images_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/images/animator_form.h"
#include "tools/images/bmp_to_gif_dialog.h"
#include "tools/images/deanimation_dialog.h"
#include "tools/images/gif_to_bmp_dialog.h"
#include "tools/images/palette_form.h"

namespace vq {

void attachImages(ShellPort &shell)
{
    // Lives as long as the main window, hidden until asked for.
    auto *palette = new TPaletteForm(shell.widget());
    palette->hide();
    // Each document's handlers open their dialogs over that document's window, and the animator is
    // given the shared palette.
    shell.onEveryDocument([palette](DocumentPort &doc) {
        QWidget *parent = doc.shell().widget();
        doc.menus().on("BMPToGIF1", [parent] { BMPToGIF1Click(parent); });
        doc.menus().on("GIFToBMP1", [parent] { GIFToBMP1Click(parent); });
        doc.menus().on("GIFDeanimation1", [parent] { GIFDeanimation1Click(parent); });
        doc.menus().on("GifAnimator1", [parent, palette] { GifAnimator1Click(palette, parent); });
    });
}

} // namespace vq
