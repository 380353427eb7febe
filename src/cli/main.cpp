// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliProgram.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return selvanor::cli::RunProgram(argc, argv);
}
