# war2_install_desktop_entry(<template> <program>): installs a desktop entry whose Exec line
# names the installed program by its full path (@PROGRAM@ in the template). The path is filled in
# at install time, so that `cmake --install --prefix` gives an entry that starts the program it
# installed.
function(war2_install_desktop_entry template program)
  get_filename_component(entry ${template} NAME_WLE)
  set(filled ${CMAKE_CURRENT_BINARY_DIR}/${entry})
  if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(bindir "${CMAKE_INSTALL_BINDIR}")
  else()
    set(bindir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
  endif()
  install(CODE "
    include(\"${CMAKE_CURRENT_FUNCTION_LIST_FILE}\")
    war2_desktop_exec_argument(PROGRAM \"${bindir}/${program}\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/${template}\" \"${filled}\" @ONLY)
  ")
  install(FILES ${filled} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endfunction()

# war2_desktop_exec_argument(<variable> <text>): the text as one argument of a desktop entry's
# Exec line: "%" doubled; in double quotes when it holds a character the format reserves, with
# '"', '`', '$' and '\' escaped by a backslash; then written as a string value (a backslash
# doubled, tab, line break and carriage return as \t, \n, \r).
function(war2_desktop_exec_argument variable text)
  string(REPLACE "%" "%%" argument "${text}")
  string(REGEX MATCH "[ \t\n\"'\\\\><~|&;$*?#()`]" reserved "${argument}")
  if(NOT reserved STREQUAL "")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
  endif()
  string(REPLACE "\\" "\\\\" argument "${argument}")
  string(REPLACE "\t" "\\t" argument "${argument}")
  string(REPLACE "\n" "\\n" argument "${argument}")
  string(REPLACE "\r" "\\r" argument "${argument}")
  set(${variable} "${argument}" PARENT_SCOPE)
endfunction()
