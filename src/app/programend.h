#pragma once

// How the shell ends the process when the user leaves the program. Tests replace it.
namespace Shell
{

using EndProgramHandler = void (*)(int exitCode);
// nullptr restores ending the process.
void setEndProgramHandler(EndProgramHandler handler);
void endProgram(int exitCode);

} // namespace Shell
