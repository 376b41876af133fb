# Every target links colvane_warnings, so the flags really apply to all of our code.
add_library(colvane_warnings INTERFACE)
target_compile_options(colvane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
