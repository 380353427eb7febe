// SPDX-License-Identifier: GPL-3.0-or-later
// Selvanor: seals and opens confidential text.
#include "Program.h"
#include "platform/system/NoCoreFiles.h"

int main(int argc, char** argv)
{
    selvanor::KeepSecretsOutOfCoreFiles();
    TProgram program(argc, argv);
    return program.Run();
}
