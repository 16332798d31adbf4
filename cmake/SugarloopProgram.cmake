# sugarloop_install_program(TARGET SECTION [DESTINATION DIR]): the program goes to bin/ (or DIR),
# and its man page, packaging/man/TARGET.SECTION.in with the version filled in, to the man pages
# of that section. The test ManPagesMatchTheirPrograms holds every page to its program's --help.
find_program(SUGARLOOP_GZIP gzip REQUIRED)

function(sugarloop_install_program target section)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" DESTINATION "")
  if(NOT arg_DESTINATION)
    set(arg_DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${arg_DESTINATION})
  set(page ${CMAKE_BINARY_DIR}/man/${target}.${section})
  configure_file(${CMAKE_SOURCE_DIR}/packaging/man/${target}.${section}.in ${page} @ONLY)
  execute_process(COMMAND ${SUGARLOOP_GZIP} -9nkf ${page} COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  set_property(GLOBAL APPEND PROPERTY SUGARLOOP_PROGRAMS ${target}:${section})
endfunction()
