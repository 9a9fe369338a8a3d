# druve_add_test(<name> SOURCES <files...> LIBS <targets...> [THREADED] [OWN_SERVERS]
#                [ROWS <names...>])
#
# Adds one GoogleTest executable and registers it with CTest. With ROWS, each
# row (the name a parameterised test gives it) is a CTest entry of its own,
# <name>.<row>, with its own lock and settings folders: rows that each take
# minutes run side by side and each within its own time limit (1800 s, where a
# whole program gets 900 s). The limits only guard against a hang: far above
# what a program takes on a loaded machine under the sanitizers. THREADED tests
# are also collected into the `threaded_tests` target, which the CI builds and
# runs a second time under ThreadSanitizer. OWN_SERVERS tests start a JACK
# server of their own: they run through druve_private_servers (below).
#
# DRUVE_PRIVATE_SERVERS is the command to put in front of any other test
# command that starts a JACK server: it runs the test with a /dev/shm and
# System V IPC of its own (or, where no namespace can be made, under a
# machine-wide lock), so that a test run of another build tree or checkout
# at the same moment never meets its server or its clients
# (tests/support/PrivateServers.c). A test that uses it depends on the
# druve_private_servers target.
set(DRUVE_PRIVATE_SERVERS $<TARGET_FILE:druve_private_servers>)

function(druve_add_test name)
  cmake_parse_arguments(T "THREADED;OWN_SERVERS" "" "SOURCES;LIBS;ROWS" ${ARGN})
  # The leak checker's defaults, compiled once for every test program.
  if(NOT TARGET druve_leak_suppressions)
    add_library(druve_leak_suppressions OBJECT ${PROJECT_SOURCE_DIR}/tests/support/LeakSuppressions.cpp)
  endif()
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:druve_leak_suppressions>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(T_ROWS)
    set(tests)
    foreach(row ${T_ROWS})
      set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.${row}.env)
      file(MAKE_DIRECTORY ${dir}/run ${dir}/config)
      add_test(NAME ${name}.${row} COMMAND ${name} --gtest_filter=*/${row})
      set_tests_properties(${name}.${row} PROPERTIES ENVIRONMENT
        "XDG_RUNTIME_DIR=${dir}/run;XDG_CONFIG_HOME=${dir}/config")
      list(APPEND tests ${name}.${row})
    endforeach()
  elseif(T_OWN_SERVERS)
    add_dependencies(${name} druve_private_servers)
    add_test(NAME ${name} COMMAND ${DRUVE_PRIVATE_SERVERS} $<TARGET_FILE:${name}>)
    set(tests ${name})
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  endif()
  # A row takes minutes of the instrument's own pace under the sanitizers.
  if(T_ROWS)
    set_tests_properties(${tests} PROPERTIES TIMEOUT 1800)
  else()
    set_tests_properties(${tests} PROPERTIES TIMEOUT 900)
  endif()
  if(T_THREADED)
    set_property(TEST ${tests} APPEND PROPERTY LABELS threaded)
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
