# kelvaro_compressed(VARIABLE FILE...)
# Adds the rules that write each FILE into the current binary folder
# compressed as Debian ships documents (gzip -9n: no name, no time stamp),
# and sets VARIABLE to the compressed files.
function(kelvaro_compressed variable)
  set(outputs)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${name}
      COMMAND gzip -9nf ${name}
      DEPENDS ${file})
    list(APPEND outputs ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  endforeach()
  set(${variable} ${outputs} PARENT_SCOPE)
endfunction()
