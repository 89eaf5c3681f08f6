# cornerline_module(NAME DIR [ALSO DIR...] DEPS ...): a static library of the .cpp files directly in
# DIR and in the ALSO folders (sub-folders are modules of their own). A folder with headers only
# becomes an interface library. Files named web_*.cpp build only for the browser, desktop_*.cpp
# only for the desktop.
function(cornerline_module name dir)
  cmake_parse_arguments(ARG "" "" "ALSO;DEPS" ${ARGN})
  set(sources)
  foreach(folder IN ITEMS ${dir} ${ARG_ALSO})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # a program's entry point is not library code
  # Where the browser differs, a web_ file stands in for the desktop_ file of the same role.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/desktop_[^/]*\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "/web_[^/]*\\.cpp$")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE cornerline_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# cornerline_tests(MODULE DIR [NAME NAME] [LABEL LABEL]): one GoogleTest program per test folder,
# from the .cpp files in DIR, linked with MODULE; it is named after the module unless NAME says
# otherwise. Its tests carry the label "unit" unless LABEL says otherwise.
function(cornerline_tests module dir)
  cmake_parse_arguments(ARG "" "NAME;LABEL" "" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(ARG_NAME)
    set(target test_${ARG_NAME})
  else()
    set(target test_${module})
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${module} test_support GTest::gtest_main cornerline_warnings)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${ARG_LABEL})
endfunction()
