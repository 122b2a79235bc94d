# The program finds its data by a path relative to its own executable, so an installed tree
# can be moved as a whole. The path is worked out here from the install directories, whatever
# layout they describe (Debian's games layout puts the program in games/ and its data in
# share/games/quilbo/).

# Sets out_var to the path from `bindir` to `datadir`/quilbo; relative directories are taken
# under `prefix`, as GNUInstallDirs does.
function(quilbo_data_folder_from_bin out_var prefix bindir datadir)
  foreach(dir bindir datadir)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "${prefix}/${${dir}}")
    endif()
  endforeach()
  file(RELATIVE_PATH relative "${bindir}" "${datadir}/quilbo")
  set(${out_var} "${relative}" PARENT_SCOPE)
endfunction()
