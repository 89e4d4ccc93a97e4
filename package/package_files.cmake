# Files of the install that the Debian package needs as much as a user
# does: the licence statement, /usr/share/doc/pelu/copyright in the package,
# and the bash completion of the four programs.

# The project states no licence of its own yet: the copyright file says so
# rather than name one.  WordNet's licence travels with the data made from
# it, in the file's format: each line indented, blank lines as " .".
set(PELU_LICENSE "none-stated\n The project has not stated a licence for its programs, manual pages and\n documentation.")
file(READ ${CMAKE_SOURCE_DIR}/doc/WORDNET-LICENSE wordnet_license)
string(REGEX REPLACE "\n+$" "" wordnet_license "${wordnet_license}")
string(REGEX REPLACE "\n\n" "\n.\n" wordnet_license "${wordnet_license}")
string(REGEX REPLACE "\n" "\n " wordnet_license "${wordnet_license}")
set(PELU_WORDNET_LICENSE " ${wordnet_license}")
configure_file(${CMAKE_SOURCE_DIR}/package/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/WORDNET-LICENSE)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# bash-completion loads a program's completion from a file of the program's
# name; the one script serves all five.
foreach(program pelu pelu-query pelu-mkdict pelu-dictd pelu-lsp)
  install(FILES ${CMAKE_SOURCE_DIR}/tools/completion/pelu.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()
