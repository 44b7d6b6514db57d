#pragma once

#include <string>

namespace zuv::cli {

// What the host tells about the program files of the folder, in the author's words.

// The path of the program file of `name`, as the component builds it.
std::string ProgramFilePath(const std::string& name);

// Why the program file of `name` cannot be loaded ("variable count \"x\" is not a number"), or
// "" when it reads as a program. Walks the fields the way the loader reads them.
std::string DamageOf(const std::string& name);

// "program Pump (file /f/Pump.ucx) is damaged: REASON", or "" when it is not damaged.
std::string DamageNote(const std::string& name);

// Refuses a name that no program can have, naming the refused part.
void RequireProgramName(const std::string& name);

// "no program NAME in FOLDER (...)", naming the stored name that differs only in letter case.
std::string NoProgramText(const std::string& name);

// "a program NAME is stored already", with the letter-case rule when the stored name differs.
std::string NameTakenText(const std::string& stored, const std::string& name);

}  // namespace zuv::cli
