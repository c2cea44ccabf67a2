# scratch_folder(NAME OUT): makes a fresh folder NAME-<random> under $TMPDIR
# (else /tmp) and sets OUT to it; the caller removes it. Each run gets a
# folder of its own, so two runs of a check at once never share one.
function(scratch_folder name out)
  set(tmp_base "$ENV{TMPDIR}")
  if(tmp_base STREQUAL "")
    set(tmp_base /tmp)
  endif()
  string(RANDOM LENGTH 12 tag)
  set(work ${tmp_base}/${name}-${tag})
  if(EXISTS ${work})
    message(FATAL_ERROR "${name}: ${work} exists already")
  endif()
  file(MAKE_DIRECTORY ${work})
  set(${out} ${work} PARENT_SCOPE)
endfunction()
