# The sanitizers' options and the leak suppressions are built into every program of the sanitized
# build, so that they hold wherever it runs: under ctest, and in the end-to-end tests, which start
# the program with an environment of their own. Included last, once every program is defined.
add_library(skaldra_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
set_target_properties(skaldra_sanitizer_defaults PROPERTIES AUTOMOC OFF)
target_compile_definitions(skaldra_sanitizer_defaults
  PRIVATE SKALDRA_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")

function(skaldra_programs_below directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  set(programs)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    skaldra_programs_below(${subdirectory} below)
    list(APPEND programs ${below})
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

skaldra_programs_below(${PROJECT_SOURCE_DIR} programs)
foreach(program IN LISTS programs)
  target_link_libraries(${program} PRIVATE skaldra_sanitizer_defaults)
endforeach()
