# Our own code builds without warnings; the flags go on our targets only.
function(quib_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()
