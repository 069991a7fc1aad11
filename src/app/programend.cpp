#include "app/programend.h"

#include <cstdlib>

namespace Shell
{

namespace
{

void endProcess(int exitCode)
{
    // Everything written is committed; nothing is left to save.
    std::_Exit(exitCode);
}

EndProgramHandler endHandler = endProcess;

} // namespace

void setEndProgramHandler(EndProgramHandler handler)
{
    endHandler = handler ? handler : endProcess;
}

void endProgram(int exitCode)
{
    endHandler(exitCode);
}

} // namespace Shell
