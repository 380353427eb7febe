# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles a file that includes HEADER with the include directories of the library TARGET
# (INCLUDES, separated by "|") and checks the outcome against EXPECT: "found" when the library
# may use that header's layer, "missing" when it may not and the header must not be found.
# Usage: cmake -DCOMPILER=... -DTARGET=... -DINCLUDES=... -DHEADER=... -DEXPECT=... -DWORK=...
#        -P CheckInclude.cmake
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(dir IN LISTS dirs)
  list(APPEND flags "-I${dir}")
endforeach()
string(MAKE_C_IDENTIFIER "${TARGET}-${HEADER}" stem)
set(probe "${WORK}/${stem}.cpp")
file(WRITE "${probe}" "#include \"${HEADER}\"\n")
execute_process(COMMAND "${COMPILER}" -std=c++20 -fsyntax-only ${flags} "${probe}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "found")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} cannot include ${HEADER}:\n${output}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} can include ${HEADER}, from a layer it must not use")
elseif(NOT output MATCHES "${HEADER}[^\n]*(No such file|not found)")
  message(FATAL_ERROR "${TARGET} including ${HEADER} failed, but not for want of the file:\n${output}")
endif()
