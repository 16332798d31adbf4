# Run at install time, before any file is copied: a prefix that cannot be written stops the
# install with one message naming it, instead of a half-installed game.
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(existing "${target}")
while(NOT EXISTS "${existing}")
  get_filename_component(parent "${existing}" DIRECTORY)
  if(parent STREQUAL existing)
    break()
  endif()
  set(existing "${parent}")
endwhile()
if(NOT IS_DIRECTORY "${existing}")
  message(FATAL_ERROR "cannot install Sugarloop into ${target}: ${existing} is not a folder. "
                      "Choose another prefix (cmake --install BUILD --prefix DIR).")
endif()
# A real attempt rather than the permission bits: root passes those everywhere, yet cannot write
# to a read-only file system.
execute_process(COMMAND mktemp -d "${existing}/.sugarloop-install-XXXXXX" RESULT_VARIABLE refused
                OUTPUT_VARIABLE probe ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(refused)
  message(FATAL_ERROR "cannot install Sugarloop into ${target}: no write access to ${existing}. "
                      "Install as a user who may write there (for example with sudo), or choose "
                      "another prefix (cmake --install BUILD --prefix DIR).")
endif()
file(REMOVE_RECURSE "${probe}")
