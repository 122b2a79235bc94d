# The program finds its data, and on Linux its sound module, by paths relative to its own
# executable, so an installed tree can be moved as a whole. The paths are worked out here from
# the install directories, whatever layout they describe (Debian's games layout puts the
# program in games/ and its data in share/games/quilbo/).

# Sets out_var to the path from `bindir` to `basedir`/quilbo; relative directories are taken
# under `prefix`, as GNUInstallDirs does.
function(quilbo_folder_from_bin out_var prefix bindir basedir)
  foreach(dir bindir basedir)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "${prefix}/${${dir}}")
    endif()
  endforeach()
  file(RELATIVE_PATH relative "${bindir}" "${basedir}/quilbo")
  set(${out_var} "${relative}" PARENT_SCOPE)
endfunction()
