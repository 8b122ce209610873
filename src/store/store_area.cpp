/*
 * Gives the shell its settings stores through attachWindowStores.
 */
#include "store/store_area.h"

#include "store/window_stores.h"

namespace vq {

void attachStore(ShellPort &shell) { attachWindowStores(shell); }

} // namespace vq
