# -DCOLVANE_FUZZ=ON (or the "fuzz" preset) builds the libFuzzer targets in fuzz/ with clang.
# Every library they link is compiled with the fuzzer's coverage hooks and the same sanitizers,
# so a fault found inside a library is reported where it happens. UBSan findings abort, so that
# libFuzzer sees them as crashes.
if(COLVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "COLVANE_FUZZ needs clang (libFuzzer); configure with the \"fuzz\" preset")
  endif()
  if(COLVANE_SANITIZE)
    message(FATAL_ERROR "COLVANE_FUZZ already builds with ASan and UBSan; leave COLVANE_SANITIZE off")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
