# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the symbols of BINARY with NM and checks whether the reference model is in it: EXPECT
# "absent" for the programs, "present" for the model's own library, which shows that the search
# finds it.
# Usage: cmake -DNM=... -DBINARY=... -DEXPECT=absent|present -P CheckSymbols.cmake
execute_process(COMMAND "${NM}" -C "${BINARY}" RESULT_VARIABLE status OUTPUT_VARIABLE symbols
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} ${BINARY} failed:\n${errors}")
endif()
set(model "(Encrypt|Decrypt)AESStream\\(|Base64(En|De)code\\(|selvanor::T(Memory|String)?Stream::")
string(REGEX MATCHALL "[^\n]*(${model})[^\n]*" found "${symbols}")
if(EXPECT STREQUAL "absent" AND found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "${BINARY} holds the reference model:\n${found}")
elseif(EXPECT STREQUAL "present" AND NOT found)
  message(FATAL_ERROR "no symbol of the reference model found in ${BINARY}")
endif()
