// Selvanor: seals and opens confidential text.
#include "Program.h"

int main(int argc, char** argv)
{
    TProgram program(argc, argv);
    return program.Run();
}
