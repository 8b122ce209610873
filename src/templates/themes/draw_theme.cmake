# Draws one theme's four pictures in its colours, packs them into its archive and composes
# its preview from them. Run as a script:
#   cmake -DCONVERT=... -DWORK=dir -DARCHIVE=themeNN.zip -DPREVIEW=previewNN.png
#         -DPAGE=#RRGGBB -DMAIN=#RRGGBB -DACCENT=#RRGGBB -P draw_theme.cmake
foreach(var CONVERT WORK ARCHIVE PREVIEW PAGE MAIN ACCENT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "draw_theme: ${var} is missing")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK})
function(draw)
  execute_process(COMMAND ${CONVERT} ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE failed
                  ERROR_VARIABLE message)
  if(failed)
    message(FATAL_ERROR "draw_theme: convert ${ARGN}: ${message}")
  endif()
endfunction()

draw(-size 60x468 gradient:${MAIN}-${ACCENT} -rotate -90
     -fill ${PAGE} -draw "circle 34,30 34,12" -fill ${ACCENT} -draw "circle 34,30 34,20"
     -fill ${PAGE} -draw "rectangle 70,24 300,36" banner.gif)
draw(-size 120x28 xc:${PAGE} -fill ${MAIN} -stroke ${ACCENT} -strokewidth 2
     -draw "roundrectangle 2,2 117,25 9,9" -stroke none -fill ${PAGE}
     -draw "rectangle 30,12 90,15" button.gif)
draw(-size 16x16 xc:${PAGE} -fill ${ACCENT} -draw "circle 8,8 8,2" -fill ${MAIN}
     -draw "circle 8,8 8,5" icon.gif)
draw(-size 4x400 gradient:${ACCENT}-${MAIN} -rotate 90 line.gif)

file(REMOVE ${ARCHIVE})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip
                        banner.gif button.gif icon.gif line.gif
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "draw_theme: cannot pack ${ARCHIVE}")
endif()

# The theme page in small: banner across the top, buttons down the left, the main column.
draw(-size 320x200 xc:${PAGE}
     banner.gif -geometry 300x38+10+8 -composite
     button.gif -geometry +10+60 -composite
     button.gif -geometry +10+96 -composite
     button.gif -geometry +10+132 -composite
     -fill ${MAIN} -draw "rectangle 145,62 230,70"
     icon.gif -geometry +145+80 -composite
     icon.gif -geometry +145+102 -composite
     -fill ${ACCENT} -draw "rectangle 166,84 250,90" -draw "rectangle 166,106 250,112"
     line.gif -geometry 160x4+145+128 -composite
     ${PREVIEW})
