# Test registration shared by every library's tests/ folder.

# Pure suites: GoogleTest's own main.
function(colvane_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main colvane_warnings)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# Widget suites: GoogleTest with a QApplication around it, on Qt's offscreen platform, and the
# test-support helpers of tests/support (fakes and recorders that the product never carries).
add_library(colvane_qtest_main STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/MessageRecorder.h)
target_include_directories(colvane_qtest_main PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(colvane_qtest_main
  PUBLIC GTest::gtest Qt6::Widgets Qt6::Test colvane_toolkit colvane_translations
  PRIVATE colvane_warnings)

function(colvane_add_widget_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE colvane_qtest_main colvane_warnings)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=96;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-config"
    TIMEOUT 300)
endfunction()

# Scripts that drive the real program in a display server or desktop session of their own: run
# through tests/support/run_e2e.sh, so that a failure of that harness (a server or compositor that
# died, an event it did not take) is told apart in the log and run once more.
function(colvane_add_script_test name script)
  add_test(NAME ${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/run_e2e.sh ${script} ${ARGN})
endfunction()
