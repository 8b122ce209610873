// Found first by the core libraries: every QtGui header includes this one.
#error "a core library knows no screen: QtGui is not available here"
