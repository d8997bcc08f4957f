# war2_install_desktop_entry(<template>): installs a desktop entry whose Exec line names the
# installed program by its full path (@BINDIR@ in the template). The path is filled in at install
# time, so that `cmake --install --prefix` gives an entry that starts the program it installed.
function(war2_install_desktop_entry template)
  get_filename_component(entry ${template} NAME_WLE)
  set(filled ${CMAKE_CURRENT_BINARY_DIR}/${entry})
  if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(bindir "${CMAKE_INSTALL_BINDIR}")
  else()
    set(bindir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
  endif()
  install(CODE "
    set(BINDIR \"${bindir}\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/${template}\" \"${filled}\" @ONLY)
  ")
  install(FILES ${filled} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endfunction()
