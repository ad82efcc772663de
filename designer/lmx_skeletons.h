// lmx_skeletons: the starting text of a file made by the Save As New
// commands (a program, a unit, a library, a library for Java), and the Java
// class that loads such a library. The forms then enter the skeleton through
// its new-form markers.
#pragma once

#include <string>

class TLMXFile;

namespace lmx {

// FileText := the skeleton, then Parse. The program and library skeletons
// start AMainForm. An AName that is not a Pascal identifier (or is a
// reserved word) raises EZorvelException and leaves AFile as it was.
void NewUnit(TLMXFile& AFile, const std::string& AName);
void NewProgram(TLMXFile& AFile, const std::string& AName, const std::string& AMainForm);
void NewLibrary(TLMXFile& AFile, const std::string& AName, const std::string& AMainForm);
void NewJavaLibrary(TLMXFile& AFile, const std::string& AName, const std::string& AMainForm);

std::string JavaClassText(const std::string& AName);
// Writes the class through the designer's one atomic writer; a failure
// raises "Save I/O failure with " + AFileName + CR + the reason.
void WriteJavaClass(const std::string& AName, const std::string& AFileName);

// The form a new program starts: the first one of the Window menu.
// Raises EZorvelException when the designer holds no form.
std::string NewFileMainForm();

// Plugs the skeletons and the Java class into the controller's save.
void InstallSkeletons();

} // namespace lmx
