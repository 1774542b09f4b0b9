# Compiles every page script of this folder into the bridge library as
# corvane::embedded::<file stem>_js.
file(GLOB page_script_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.js)
set(page_script_sources)
foreach(script ${page_script_files})
  get_filename_component(stem "${script}" NAME_WE)
  corvane_embed_text(page_script_sources "${stem}_js" "${script}")
endforeach()
