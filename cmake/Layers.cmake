# corvane_layer_headers(target item...): the library's include root holds the
# named items of platform/ (folders or single headers) and nothing else of the
# source tree. A library then sees its own headers and those of the libraries
# it links, so an #include that reaches up a layer fails to build.
function(corvane_layer_headers target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(item IN LISTS ARGN)
    get_filename_component(parent ${root}/platform/${item} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/platform/${item} ${root}/platform/${item} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
