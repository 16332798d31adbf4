# sugarloop_use_fast_allocator(TARGET): the program allocates with mimalloc instead of the C
# library's malloc. The simulator makes and frees thousands of small scene objects per level, and
# mimalloc's per-thread pages make that markedly cheaper on one thread and on many. Sanitizer
# builds keep their own allocator.
function(sugarloop_use_fast_allocator target)
  if(SUGARLOOP_SANITIZE OR SUGARLOOP_TSAN OR SUGARLOOP_FUZZ)
    return()
  endif()
  find_library(SUGARLOOP_MIMALLOC NAMES mimalloc REQUIRED)
  target_link_libraries(${target} PRIVATE ${SUGARLOOP_MIMALLOC})
endfunction()
