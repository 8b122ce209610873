# vq_add_test(NAME name SOURCES ... LIBS ... [X11] [ENVIRONMENT VAR=value ...])
# Every test gets its own empty program and configuration folders, so no test sees the
# user's settings or another test's files.
#
# The sanitizer build (VQ_SANITIZE) leaves out the tests named in VQ_TESTS_WITHOUT_SANITIZER:
# the browser engine (Chromium) does not run in a process built with the address sanitizer.

set(VQ_TESTS_WITHOUT_SANITIZER test_preview_pane test_block_pages_browser test_table_list
    test_scripts_browser)

# Sanitizer run-time options of every test in that build. The test programs must free what they
# allocate; tests of the whole program pass VQ_SANITIZER_ENVIRONMENT_NO_LEAKS instead, because
# D-Bus and the GL driver keep allocations until exit.
if(VQ_SANITIZE)
  set(asan "ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1")
  set(ubsan "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(VQ_SANITIZER_ENVIRONMENT "${asan}:detect_leaks=1" "${ubsan}")
  set(VQ_SANITIZER_ENVIRONMENT_NO_LEAKS "${asan}:detect_leaks=0" "${ubsan}")
  unset(asan)
  unset(ubsan)
endif()

function(vq_add_test)
  cmake_parse_arguments(T "X11" "NAME" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(VQ_SANITIZE AND T_NAME IN_LIST VQ_TESTS_WITHOUT_SANITIZER)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  if(T_X11)
    add_test(NAME ${T_NAME} COMMAND xvfb-run -a -s "-screen 0 1280x900x24" $<TARGET_FILE:${T_NAME}>)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    list(APPEND T_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  list(APPEND T_ENVIRONMENT ${VQ_SANITIZER_ENVIRONMENT})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300 ENVIRONMENT "${T_ENVIRONMENT}")
endfunction()
