# brewer_schemes_generated: the scheme generator, run offline on the package
# .ci/install-deps installs, writes data/'s scheme and notice files exactly as
# committed (see check_brewer_schemes.cmake).
add_test(NAME brewer_schemes_generated
  COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/check_brewer_schemes.cmake)
set_tests_properties(brewer_schemes_generated PROPERTIES TIMEOUT 120)
