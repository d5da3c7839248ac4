# qelvo_use_ftp_test_server(target): a test program that starts tests/peers/ftp_server.py gets
# QELVO_FTP_PYTHON3 (an interpreter that has pyftpdlib and pyOpenSSL) and QELVO_FTP_SERVER.
# The Debian packages python3-pyftpdlib and python3-openssl (scripts/setup) serve the system's
# python3, so that one is tried when the first python3 found (a pyenv, say) lacks them.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QELVO_FTP_PYTHON3 "")
foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
  execute_process(COMMAND ${candidate} -c "import pyftpdlib, OpenSSL" RESULT_VARIABLE failed
                  OUTPUT_QUIET ERROR_QUIET)
  if(failed EQUAL 0)
    set(QELVO_FTP_PYTHON3 ${candidate})
    break()
  endif()
endforeach()
if(NOT QELVO_FTP_PYTHON3)
  message(FATAL_ERROR "No python3 with pyftpdlib and pyOpenSSL for the FTP tests: run scripts/setup")
endif()

function(qelvo_use_ftp_test_server target)
  target_compile_definitions(${target} PRIVATE QELVO_FTP_PYTHON3="${QELVO_FTP_PYTHON3}"
                             QELVO_FTP_SERVER="${CMAKE_SOURCE_DIR}/tests/peers/ftp_server.py")
endfunction()
