# Helpers shared by the folder CMake files.

# A static library made of every .cpp below the calling folder, less the subfolders named after
# EXCLUDE (those are libraries of their own).
function(postrel_static_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${POSTREL_WARNINGS})
endfunction()

# A ThreadSanitizer build's program carries the build's options as its defaults.
function(postrel_tsan_default_options name)
  target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/tsan_default_options.cpp")
  target_compile_definitions(${name} PRIVATE POSTREL_TSAN_OPTIONS="${POSTREL_TSAN_OPTIONS}")
endfunction()

# One GoogleTest executable made of every .cpp in a test folder, registered with CTest. Each runs
# with a private home and temp folder of its own (tests/private_home.cpp).
function(postrel_test name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/private_home.cpp")
  target_compile_options(${name} PRIVATE ${POSTREL_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    POSTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    POSTREL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    POSTREL_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus"
    POSTREL_TEST_TOOLS_DIR="${PROJECT_SOURCE_DIR}/tests/tools")
  add_test(NAME ${name} COMMAND ${name})
  if(POSTREL_TSAN)
    postrel_tsan_default_options(${name})
    set_property(TEST ${name} PROPERTY ENVIRONMENT_MODIFICATION
      "TSAN_OPTIONS=set:${POSTREL_TSAN_OPTIONS}")
  endif()
endfunction()

# One Google Benchmark program made of one source file.
function(postrel_bench name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${POSTREL_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    POSTREL_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
endfunction()
