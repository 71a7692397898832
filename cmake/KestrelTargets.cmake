# Helpers that keep every target's flags and test registration in one place.

# kestrel_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(kestrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A layer whose folder has only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  if(KESTREL_SHARED_LAYERS)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# kestrel_tests(<name> SOURCES ... [DEPS ...] [LABEL unit|window])
# One test executable per folder; each gtest case becomes a CTest test.
function(kestrel_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # One value per property: gtest_discover_tests splits lists into separate arguments.
  set(leaks "ASAN_OPTIONS=reset:")
  if(ARG_LABEL STREQUAL "window")
    # The system GL driver and D-Bus leak at exit, outside our code.
    set(leaks "ASAN_OPTIONS=set:detect_leaks=0")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "${leaks}")
endfunction()

# kestrel_bench(<name> SOURCES ... [DEPS ...]): built by ./test, run by ./test --bench.
function(kestrel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY KESTREL_BENCHMARKS ${name})
endfunction()

# Adds each listed folder that has a CMakeLists.txt, so layers can land one at a time.
function(kestrel_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# kestrel_sources(<out-var> <folder>...): every .cpp below the folders. Globbing keeps layers that
# several people grow at once free of list merges; CONFIGURE_DEPENDS picks up new files.
function(kestrel_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# kestrel_bench_folder(DEPS ...): each .cpp in this folder is one benchmark program named after it.
function(kestrel_bench_folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB programs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(program ${programs})
    get_filename_component(name ${program} NAME_WE)
    kestrel_bench(${name} SOURCES ${program} DEPS ${ARG_DEPS})
  endforeach()
endfunction()
