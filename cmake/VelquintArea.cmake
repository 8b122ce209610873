# The libraries of the program's layers and areas.
#
# vq_core_only(<target>): <target> links QtCore only. It gets no Gui or Widgets link, and an
# include of a QtGui or QtWidgets header, even by its full <QtGui/...> path, fails to compile in
# its sources.
function(vq_core_only target)
  target_link_libraries(${target} PUBLIC Qt6::Core)
  target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/core_only)
endfunction()

# vq_core_library(<target>): a QtCore-only library of the program, part of velquint_core.
function(vq_core_library target)
  vq_core_only(${target})
  if(NOT target STREQUAL vq_base)
    target_link_libraries(${target} PUBLIC vq_base)
  endif()
  set_property(GLOBAL APPEND PROPERTY VQ_CORE_LIBRARIES ${target})
endfunction()

# vq_add_area(NAME <name> [CORE <sources>...] [UI <sources>...]
#             [CORE_LIBS <libs>...] [UI_LIBS <libs>...])
# An area of the program (src/<name>/ or src/tools/<name>/): vq_<name>_core from the CORE
# sources (QtCore only, see vq_core_library) and vq_<name>_ui from the UI sources, which
# sees the core, the shell (its ports and services) and the widgets. The ui library is added
# to the program; its attach function is named in src/program/register_features.cpp.
function(vq_add_area)
  cmake_parse_arguments(A "" "NAME" "CORE;UI;CORE_LIBS;UI_LIBS" ${ARGN})
  if(NOT A_NAME)
    message(FATAL_ERROR "vq_add_area: NAME is missing")
  endif()
  if(A_CORE)
    add_library(vq_${A_NAME}_core STATIC ${A_CORE})
    vq_core_library(vq_${A_NAME}_core)
    if(A_CORE_LIBS)
      target_link_libraries(vq_${A_NAME}_core PUBLIC ${A_CORE_LIBS})
    endif()
  endif()
  if(A_UI)
    add_library(vq_${A_NAME}_ui STATIC ${A_UI})
    target_link_libraries(vq_${A_NAME}_ui PUBLIC vq_app_ui vq_widgets ${A_UI_LIBS})
    if(A_CORE)
      target_link_libraries(vq_${A_NAME}_ui PUBLIC vq_${A_NAME}_core)
    endif()
    set_property(GLOBAL APPEND PROPERTY VQ_AREA_LIBRARIES vq_${A_NAME}_ui)
  endif()
endfunction()
