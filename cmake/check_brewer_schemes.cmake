# cmake -D SOURCE_DIR=<source dir> -P check_brewer_schemes.cmake
#
# Runs tools/make_brewer_schemes.mjs on the colorbrewer package that
# .ci/install-deps installs in tools/colorbrewer/node_modules (so nothing is
# fetched) into a fresh folder under $TMPDIR (removed afterwards), and fails
# unless both files it writes are byte for byte the ones in data/: a hand edit
# of data/ that the generator does not make, or a change of the generator
# that data/ does not follow, fails here. A missing node or package fails
# rather than skips: the set-up installs both.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "check_brewer_schemes: SOURCE_DIR not given")
endif()

set(package ${SOURCE_DIR}/tools/colorbrewer/node_modules/colorbrewer)
find_program(node node)
if(NOT node OR NOT EXISTS ${package}/package.json)
  message(FATAL_ERROR "node or the colorbrewer package (${package}) not installed "
                      "(bash .ci/install-deps installs them)")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cmake)
scratch_folder(brewer-schemes work)
execute_process(COMMAND ${node} ${SOURCE_DIR}/tools/make_brewer_schemes.mjs --out ${work} ${package}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(problems "")
if(NOT rc EQUAL 0)
  set(problems "\nthe generator failed (${rc}):\n${out}")
else()
  foreach(name ColorBrewer_all_schemes.txt ColorBrewer_NOTICE.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            ${SOURCE_DIR}/data/${name} ${work}/${name}
                    RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
    if(differs)
      # diff is in every Debian system; its head shows where they part.
      execute_process(COMMAND diff -u ${SOURCE_DIR}/data/${name} ${work}/${name}
                      OUTPUT_VARIABLE diff ERROR_VARIABLE diff)
      string(SUBSTRING "${diff}" 0 3000 diff)
      set(problems "${problems}\ndata/${name} differs from what the generator writes:\n${diff}")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${work})
if(problems)
  # Plain message() keeps the diff's lines as they are; FATAL_ERROR rewraps.
  message("${problems}")
  message(FATAL_ERROR "tools/make_brewer_schemes.mjs does not reproduce data/ (see above)")
endif()
message(STATUS "tools/make_brewer_schemes.mjs reproduces data/ byte for byte")
