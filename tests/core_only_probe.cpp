// Built only by the core_only test, which expects this file not to compile: a core library
// cannot reach QtGui, not even by the header's full path.
#include <QtGui/QColor>

int probeColour() { return QColor(Qt::red).red(); }
