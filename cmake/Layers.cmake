# skaldra_layer(<target> <folder>): the target's headers are included as "<folder>/Name.h", and its
# include directory holds that one folder and nothing else of the tree. So a library reaches the
# headers of the libraries it links and of no other: core cannot include ui/, platform cannot
# include ui/, and a wrong include fails the build.
function(skaldra_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
