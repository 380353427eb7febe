# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit Windows with Debian's mingw-w64 cross compilers (g++-mingw-w64-x86-64-posix,
# binutils-mingw-w64-x86-64). The posix flavour: its libstdc++ has std::thread and friends,
# which the win32 flavour lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SELVANOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SELVANOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SELVANOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SELVANOR_MINGW_PREFIX}-windres)

# Libraries and packages come from the Windows sysroot only, never from the build machine
# (its Qt would otherwise be found and chosen for the locale library).
set(CMAKE_FIND_ROOT_PATH /usr/${SELVANOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
