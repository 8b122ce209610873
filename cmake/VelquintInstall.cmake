# `cmake --install` lays the program out as a desktop expects:
#   bin/velquint5, bin/velquint-compress
#   lib/velquint5/vq_preview_engine.so         loaded on the first preview
#   share/velquint5/                           the shipped data (help, samples, ...)
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1, share/doc
# The program finds the engine and the data relative to its own folder, so any prefix works.
include(GNUInstallDirs)

set(VQ_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/velquint5)
set(VQ_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/velquint5)
set(VQ_APP_ID org.example.velquint.Velquint5)

file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VQ_INSTALL_DATADIR})
file(RELATIVE_PATH modules_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VQ_INSTALL_MODULEDIR})
target_compile_definitions(vq_base PRIVATE VQ_INSTALLED_DATA_FROM_BIN="${data_from_bin}")
target_compile_definitions(vq_panels_ui PRIVATE
  VQ_PREVIEW_ENGINE_FROM_BIN="${modules_from_bin}")

install(TARGETS velquint5 velquint-compress RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vq_preview_engine LIBRARY DESTINATION ${VQ_INSTALL_MODULEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VQ_INSTALL_DATADIR})

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${VQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${VQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/velquint5.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging}/velquint5.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velquint5)
