# Design-chart and shear tables: kbgen computes the chart tables by strain
# compatibility and writes them, with the shear tables, as sheet-data files
# into ${KB_GENERATED_DIR} at every build.  Native build only.

set(KB_GEN_DIR ${CMAKE_SOURCE_DIR}/workbook/gen)
set(KB_GEN_SOURCES ${KB_GEN_DIR}/charts.cpp ${KB_GEN_DIR}/shear.cpp)
set(KB_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

add_executable(kbgen ${KB_GEN_DIR}/main.cpp ${KB_GEN_SOURCES})
target_include_directories(kbgen PRIVATE ${KB_GEN_DIR})
target_link_libraries(kbgen PRIVATE kbhost)

set(KB_GENERATED_STAMP ${KB_GENERATED_DIR}/ChartEU25.sheet)
# Every file kbgen writes (the default workbook depends on them).
set(KB_GENERATED_FILES)
foreach(n 43 44 45 46 47 48 49 50 78 79 80 81 82 83 84 85)
  list(APPEND KB_GENERATED_FILES ${KB_GENERATED_DIR}/Chart${n}.sheet)
endforeach()
foreach(n 5 10 15 20 25)
  list(APPEND KB_GENERATED_FILES ${KB_GENERATED_DIR}/ChartEU${n}.sheet)
endforeach()
list(APPEND KB_GENERATED_FILES ${KB_GENERATED_DIR}/ShearCon.sheet ${KB_GENERATED_DIR}/ShearMax.sheet)
add_custom_command(
  OUTPUT ${KB_GENERATED_FILES}
  COMMAND kbgen ${KB_GENERATED_DIR}
  DEPENDS kbgen
  COMMENT "Computing the design-chart tables"
  VERBATIM)
add_custom_target(kbgenerated ALL DEPENDS ${KB_GENERATED_STAMP})

# The generator's own tests build the tables in memory through its sources;
# they compile only where KB_GENERATED_DIR is defined.
if(TARGET tests)
  target_sources(tests PRIVATE ${KB_GEN_SOURCES})
  target_include_directories(tests PRIVATE ${KB_GEN_DIR})
  target_compile_definitions(tests PRIVATE KB_GENERATED_DIR="${KB_GENERATED_DIR}")
  add_dependencies(tests kbgenerated)
endif()

if(TARGET bench)
  target_sources(bench PRIVATE ${KB_GEN_SOURCES})
  target_include_directories(bench PRIVATE ${KB_GEN_DIR} ${CMAKE_SOURCE_DIR}/host)
  target_link_libraries(bench PRIVATE kbhost)
endif()
