# Helpers shared by the source and test folders.

# velmor_add_subdirs(dir...): adds each listed sub-folder that has a CMakeLists.txt, so that a
# folder can be added to the tree without editing its parent.
function(velmor_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# velmor_add_test(name SOURCES files... [LIBS libs...] [GUI] [XVFB] [LABEL label] [TIMEOUT seconds]
#                  [ENVIRONMENT VAR=value])
# Registers a GoogleTest executable with CTest.
#   default: a core test (label "core"), linked to qor_core and the core test main, which runs
#            under the user's locale so that locale-dependent formatting shows.
#   GUI:     a Qt test (label "gui") whose main picks QT_QPA_PLATFORM=offscreen.
#   XVFB:    a Qt test (label "xvfb") that needs a real X server: it runs on the DISPLAY that
#            scripts/test provides through xvfb-run. These tests move the pointer, take the
#            keyboard focus, grab the screen or play real video, so they hold the resource lock
#            "x-display" and never run at the same time as each other; the rest stay parallel.
#   ENVIRONMENT: one variable set for the test's runs (for example sanitizer options).
# The test mains export VELMOR_TEST_DATA (tests/data) and VELMOR_BINARY_DIR to the tests. (The
# environment is set there rather than through test properties, which gtest_discover_tests
# cannot pass as a list.)
function(velmor_add_test name)
  cmake_parse_arguments(T "GUI;XVFB" "TIMEOUT;LABEL;ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VELMOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VELMOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(T_XVFB)
    set(label xvfb)
  elseif(T_GUI)
    set(label gui)
    target_compile_definitions(${name} PRIVATE VELMOR_TEST_OFFSCREEN=1)
  else()
    set(label core)
  endif()
  if(T_GUI OR T_XVFB)
    target_link_libraries(${name} PRIVATE ${T_LIBS} velmor_test_main_qt GTest::gtest)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} qor_core GTest::gtest)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/CoreTestMain.cpp)
  endif()
  if(T_LABEL)
    # One label that holds both words: a list would not survive gtest_discover_tests (its
    # second word and the properties after it were lost). ctest -L takes a regular expression,
    # so "-L gui" and "-L democard" both select it.
    set(label "${label}-${T_LABEL}")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(environment)
  if(T_XVFB)
    list(APPEND environment RESOURCE_LOCK x-display)
  endif()
  if(T_ENVIRONMENT)
    list(APPEND environment ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${label}" TIMEOUT ${T_TIMEOUT} ${environment})
endfunction()
