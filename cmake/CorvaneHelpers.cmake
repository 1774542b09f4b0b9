# corvane_embed_text(<target-source-var> <symbol> <file>)
# Turns a text file of the source tree into a C++ source defining
#   extern const std::string_view <symbol>;
# so page scripts stay JavaScript files in the tree and are compiled in.
function(corvane_embed_text out_var symbol file)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DSYMBOL=${symbol}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake"
    DEPENDS "${abs}" "${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake"
    COMMENT "Embedding ${file}")
  set(${out_var} ${${out_var}} "${out}" PARENT_SCOPE)
endfunction()

# corvane_add_library(<name> <sources...>): a static library of the folder's
# sources, or an interface library while the folder holds headers only.
function(corvane_add_library name)
  if(ARGN)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set(corvane_scope PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    set(corvane_scope INTERFACE PARENT_SCOPE)
  endif()
endfunction()
