# The default workbook: kbbuild reads the workbook's source folder (sheet
# data, page definitions) and the generated tables (charts.cmake, included
# first) and writes kestrabel.xlsx, pages included, into the build folder.
# Part of every build, so CI builds it; the tests open the result.

add_executable(kbbuild ${CMAKE_SOURCE_DIR}/host/builder/main.cpp)
target_link_libraries(kbbuild PRIVATE kbfiles)

file(GLOB_RECURSE KB_WORKBOOK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/workbook/*)
set(KB_DEFAULT_WORKBOOK ${CMAKE_BINARY_DIR}/kestrabel.xlsx)

set(KB_WORKBOOK_OVERLAY)
if(TARGET kbgenerated)
  set(KB_WORKBOOK_OVERLAY ${KB_GENERATED_DIR})
endif()

add_custom_command(
  OUTPUT ${KB_DEFAULT_WORKBOOK}
  COMMAND kbbuild ${CMAKE_SOURCE_DIR}/workbook ${KB_DEFAULT_WORKBOOK} ${KB_WORKBOOK_OVERLAY}
  DEPENDS kbbuild ${KB_WORKBOOK_SOURCES} ${KB_GENERATED_FILES}
  COMMENT "Building the default workbook kestrabel.xlsx"
  VERBATIM)
add_custom_target(kbworkbook ALL DEPENDS ${KB_DEFAULT_WORKBOOK})
if(TARGET kbgenerated)
  # The generated files belong to kbgenerated: build it first so that its
  # command never runs twice.
  add_dependencies(kbworkbook kbgenerated)
endif()

if(TARGET tests)
  target_compile_definitions(tests PRIVATE KB_DEFAULT_WORKBOOK="${KB_DEFAULT_WORKBOOK}")
  add_dependencies(tests kbworkbook)
endif()

# The benchmarks of a whole run and of an import start on a copy of it.
if(TARGET bench)
  target_compile_definitions(bench PRIVATE KB_DEFAULT_WORKBOOK="${KB_DEFAULT_WORKBOOK}")
  add_dependencies(bench kbworkbook)
endif()
