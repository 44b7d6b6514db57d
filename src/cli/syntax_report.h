#pragma once

#include <string>
#include <vector>

namespace zuv {
class CalcProgram;
}

namespace zuv::cli {

// Places problems by the line of the generated visible or hidden code (--visible) instead of
// the author's own code.
void PlaceInVisibleCode(bool visible);

// Why a program fails its syntax check, one line each: the variable kinds it lacks, or every
// compile problem of its generated code with the line it stands on.
std::vector<std::string> SyntaxProblems(CalcProgram& program);

// Prints the problems on stderr, each after the program's name.
void PrintSyntaxProblems(CalcProgram& program);

// After a run that failed in the macro: where, with the line of the generated code.
void PrintRunFailurePlace(CalcProgram& program);

// "Created X (syntax OK)" and the like on stdout, the problems of a failed check on stderr.
// Returns the exit status: a failed check fails the command, though the program is saved.
int ReportChecked(const std::string& what, CalcProgram& program);

}  // namespace zuv::cli
