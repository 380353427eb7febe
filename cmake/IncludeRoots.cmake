# SPDX-License-Identifier: GPL-3.0-or-later
# Each library finds headers only through include roots: a folder in the build tree per
# library that holds a link to that library's own source folder and nothing else. A library
# sees its own root and those of the libraries it links, never src/ as a whole, so an include
# from a layer it may not use ("sealing/..." in the cipher) fails to compile.
function(selvanor_include_root target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC RESULT linked)
  if(NOT linked EQUAL 0)
    # A Windows host without the right to make links: the layers build, but unchecked.
    message(WARNING "No link ${root}/${folder} (${linked}); ${target} sees all of src/")
    set(root ${PROJECT_SOURCE_DIR}/src)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
