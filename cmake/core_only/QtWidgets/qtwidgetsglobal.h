// Found first by the core libraries: every QtWidgets header includes this one.
#error "a core library knows no screen: QtWidgets is not available here"
