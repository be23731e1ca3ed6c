# The default workbook: kbbuild reads the workbook's source folder (sheet
# data, page definitions) and writes kestrabel.xlsx into the build folder.
# Part of every build, so CI builds it; the tests open the result.

add_executable(kbbuild ${CMAKE_SOURCE_DIR}/host/builder/main.cpp)
target_link_libraries(kbbuild PRIVATE kbfiles)

file(GLOB_RECURSE KB_WORKBOOK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/workbook/*)
set(KB_DEFAULT_WORKBOOK ${CMAKE_BINARY_DIR}/kestrabel.xlsx)

add_custom_command(
  OUTPUT ${KB_DEFAULT_WORKBOOK}
  COMMAND kbbuild ${CMAKE_SOURCE_DIR}/workbook ${KB_DEFAULT_WORKBOOK}
  DEPENDS kbbuild ${KB_WORKBOOK_SOURCES}
  COMMENT "Building the default workbook kestrabel.xlsx"
  VERBATIM)
add_custom_target(kbworkbook ALL DEPENDS ${KB_DEFAULT_WORKBOOK})

if(TARGET tests)
  target_compile_definitions(tests PRIVATE KB_DEFAULT_WORKBOOK="${KB_DEFAULT_WORKBOOK}")
  add_dependencies(tests kbworkbook)
endif()
