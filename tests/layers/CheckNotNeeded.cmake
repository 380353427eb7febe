# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when BINARY names a shared library whose name starts with LIBRARY among those it needs
# (the dynamic section's NEEDED entries, as OBJDUMP prints them).
execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${BINARY} failed")
endif()
if(NOT headers MATCHES "NEEDED +[^\n]+")
  message(FATAL_ERROR "${BINARY} lists no needed library: not a dynamic program?")
endif()
string(REGEX MATCHALL "NEEDED +${LIBRARY}[^\n]*" found "${headers}")
if(found)
  message(FATAL_ERROR "${BINARY} needs ${found}")
endif()
