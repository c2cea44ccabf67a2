# Shared by the tree checks' self-tests (test_*.cmake): a fresh folder for
# their small trees (scratch_folder), and the verdict on one run of a check.
include(${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cmake)

# self_test_verdict(CASE PASS|FAIL WANTED RC OUTPUT): appends to `failures`
# in the caller's scope when the run's exit code RC is not what PASS or FAIL
# expects, or when OUTPUT lacks the text WANTED (if not empty).
macro(self_test_verdict case expect wanted rc output)
  unset(problem)
  if("${expect}" STREQUAL "PASS" AND NOT ${rc} EQUAL 0)
    set(problem "should pass but failed:\n${output}")
  elseif("${expect}" STREQUAL "FAIL" AND ${rc} EQUAL 0)
    set(problem "should fail but passed:\n${output}")
  elseif(NOT "${wanted}" STREQUAL "")
    string(FIND "${output}" "${wanted}" at)
    if(at EQUAL -1)
      set(problem "output lacks '${wanted}':\n${output}")
    endif()
  endif()
  if(DEFINED problem)
    set(failures "${failures}\n${case}: ${problem}" PARENT_SCOPE)
  endif()
endmacro()
