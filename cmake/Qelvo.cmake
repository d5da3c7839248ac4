# Helpers shared by every folder's CMakeLists.txt.
find_package(GTest REQUIRED)
include(GoogleTest)

set(QELVO_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets CACHE INTERNAL "Packed data committed as source")
set(QELVO_GENERATED_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "Packed data made by the build")

# qelvo_library(name SOURCES ... DEPS ...): a static library rooted at the project's top folder,
# so that includes read "platform/engine/Object.h".
function(qelvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# qelvo_test(name SOURCES ... DEPS ...): one GoogleTest program, each test registered with ctest.
function(qelvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QELVO_ASSETS_DIR="${QELVO_ASSETS_DIR}"
    QELVO_GENERATED_ASSETS_DIR="${QELVO_GENERATED_ASSETS_DIR}"
    QELVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# qelvo_bench(name SOURCES ... DEPS ...): one Google Benchmark program (built, not run by ctest).
function(qelvo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    QELVO_ASSETS_DIR="${QELVO_ASSETS_DIR}"
    QELVO_GENERATED_ASSETS_DIR="${QELVO_GENERATED_ASSETS_DIR}")
endfunction()

# Subfolders of a folder, each added when it has a CMakeLists.txt (keeps helpers' folders independent).
function(qelvo_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# qelvo_game_folder(name DEPS ...): a game folder (core, board, ball, play, ...) is one library of all its sources,
# so that several people can add files to it without touching the build.
function(qelvo_game_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(SORT sources)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# qelvo_test_folder(name DEPS ...): one test program of every *.cpp in this folder.
function(qelvo_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(SORT sources)
  if(sources)
    qelvo_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
endfunction()
