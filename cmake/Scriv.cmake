# The layers' table (cmake/layers.cmake) as the build reads it: each entry is remembered, and the
# folder's CMakeLists.txt makes the library with scriv_layer_library.
function(scriv_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "TESTED_WITH")
  set_property(GLOBAL APPEND PROPERTY SCRIV_LAYERS ${name})
  set_property(GLOBAL PROPERTY SCRIV_LAYER_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY SCRIV_LAYER_BELOW_${name} ${layer_UNPARSED_ARGUMENTS})
  set_property(GLOBAL PROPERTY SCRIV_LAYER_TESTED_WITH_${name} ${layer_TESTED_WITH})
endfunction()
function(scriv_testing_layer name folder)
  scriv_layer(${name} ${folder} ${ARGN})
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# Each layer's library is the .cpp files of its folder tree, less main.cpp, the tests/ and
# testing/ folders and *_test.cpp (and the folders of other layers inside it), so that a new unit
# needs no edit of a CMake file. It links the layers the table puts directly below it.
function(scriv_layer_library name)
  get_property(folder GLOBAL PROPERTY SCRIV_LAYER_FOLDER_${name})
  get_property(below GLOBAL PROPERTY SCRIV_LAYER_BELOW_${name})
  list(TRANSFORM below PREPEND scriv_)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/|_test\\.cpp$|/main\\.cpp$")
  if(NOT folder MATCHES "/testing$")
    list(FILTER sources EXCLUDE REGEX "/testing/")
  endif()
  if(sources)
    add_library(scriv_${name} STATIC ${sources})
    target_include_directories(scriv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(scriv_${name} PUBLIC ${below})
    # Nothing compiles before the includes are checked.
    add_dependencies(scriv_${name} scriv_layer_check)
  else()
    add_library(scriv_${name} INTERFACE)
    target_include_directories(scriv_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(scriv_${name} INTERFACE ${below})
  endif()
endfunction()

# The check of every include against the table, as a build step: it runs again whenever a source
# file or the table changes, and a wrong include fails the build with the file, the include and
# the rule.
function(scriv_layer_check)
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/common/*.cpp ${PROJECT_SOURCE_DIR}/common/*.h
       ${PROJECT_SOURCE_DIR}/kit/*.cpp ${PROJECT_SOURCE_DIR}/kit/*.h
       ${PROJECT_SOURCE_DIR}/spell/*.cpp ${PROJECT_SOURCE_DIR}/spell/*.h
       ${PROJECT_SOURCE_DIR}/config/*.cpp ${PROJECT_SOURCE_DIR}/config/*.h
       ${PROJECT_SOURCE_DIR}/importer/*.cpp ${PROJECT_SOURCE_DIR}/importer/*.h
       ${PROJECT_SOURCE_DIR}/door/*.cpp ${PROJECT_SOURCE_DIR}/door/*.h)
  set(stamp ${PROJECT_BINARY_DIR}/layer_check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/layers.cmake
            ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking the includes against the layers (cmake/layers.cmake)"
    VERBATIM)
  add_custom_target(scriv_layer_check DEPENDS ${stamp})
endfunction()
scriv_layer_check()

# The layer's tests: one GoogleTest binary <name>_tests of every .cpp of its tests/ folder, linking
# the layer and the testing layers the table names for it, and ARGN.
function(scriv_layer_tests name)
  get_property(folder GLOBAL PROPERTY SCRIV_LAYER_FOLDER_${name})
  get_property(testing GLOBAL PROPERTY SCRIV_LAYER_TESTED_WITH_${name})
  list(TRANSFORM testing PREPEND scriv_)
  scriv_tests(${name}_tests ${PROJECT_SOURCE_DIR}/${folder} scriv_${name} ${testing} ${ARGN})
endfunction()

# One GoogleTest binary for a library: every .cpp of its tests/ folder.
function(scriv_tests name dir)
  if(NOT SCRIV_TESTS)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SCRIV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SCRIV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  add_dependencies(${name} scriv_layer_check)
endfunction()
