# druve_add_test(<name> SOURCES <files...> LIBS <targets...> [THREADED])
#
# Adds one GoogleTest executable and registers it with CTest. THREADED tests
# are also collected into the `threaded_tests` target, which the CI builds and
# runs a second time under ThreadSanitizer.
function(druve_add_test name)
  cmake_parse_arguments(T "THREADED" "" "SOURCES;LIBS" ${ARGN})
  # The leak checker's defaults, compiled once for every test program.
  if(NOT TARGET druve_leak_suppressions)
    add_library(druve_leak_suppressions OBJECT ${PROJECT_SOURCE_DIR}/tests/support/LeakSuppressions.cpp)
  endif()
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:druve_leak_suppressions>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(T_THREADED)
    set_property(TEST ${name} APPEND PROPERTY LABELS threaded)
    set_property(GLOBAL APPEND PROPERTY DRUVE_THREADED_TESTS ${name})
  endif()
endfunction()

function(druve_finish_tests)
  get_property(threaded GLOBAL PROPERTY DRUVE_THREADED_TESTS)
  add_custom_target(threaded_tests)
  if(threaded)
    add_dependencies(threaded_tests ${threaded})
  endif()
endfunction()
