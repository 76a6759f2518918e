# Each source area is one static library built from every .cpp below its folder.
set(MELODECK_WARNINGS -Wall -Wextra -Wno-unused-parameter)

function(melodeck_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${MELODECK_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# One test executable per area, from every .cpp below its test folder.
function(melodeck_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${MELODECK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} melodeck_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;MELODECK_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets"
    DISCOVERY_TIMEOUT 60)
endfunction()
