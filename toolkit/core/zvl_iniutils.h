// zvl_iniutils: the program's settings file. A typed read of a missing key
// writes its default back, so a fresh file fills itself with every setting
// the program reads; forms keep their position and size in a section of
// their own. Works before the display is opened: only the geometry
// operations ask for the application.
//
// Values holding CR or LF are written with each break replaced by a blank
// (the runtime INI file does it), since a break would cut the value into
// lines of their own when the file is read again. Saves are atomic.
#pragma once

#include "rtl_inifiles.h"
#include "rtl_resstr.h"

#include <cstdint>
#include <string>

class TzvlForm;

extern TResourceString rsErrFailedToCreateDir;

class TzvlINIFile : public TIniFile {
    using Base = TIniFile;

public:
    // AFileName may be empty (the application name + ".ini" in the user's
    // configuration folder for the application), a bare name (same folder)
    // or a path. The folder is created with its parents; when that fails,
    // Exception "Failed to create the directory <folder/>". The path is made
    // absolute here, so a later change of the current directory does not move it.
    // A file that cannot be read (a FIFO, a device, far too large, no read
    // permission) or is read-only is never written: the values start as the
    // defaults, or as read, and changes stay in memory; the debug log says so.
    TzvlINIFile(const std::string& AFileName, bool AReadOnly);

    bool ReadOnly() const { return FReadOnly; }

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) override;
    std::int32_t ReadInteger(const std::string& Section, const std::string& Ident, std::int32_t Default) override;
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) override;
    double ReadFloat(const std::string& Section, const std::string& Ident, double Default) override;
    TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) override;
    TDateTime ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default) override;
    TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) override;

    // Section <form name>State, keys Top, Left, Height, Width. A position
    // never saved (-1) centres the first form and lets the window manager
    // place later ones; sizes are kept at least at the form's minimum.
    void RestoreFormGeometry(TzvlForm* AForm, std::int32_t AHeight = -1, std::int32_t AWidth = -1,
                             bool AOnlyPosition = false);
    void SaveFormGeometry(TzvlForm* AForm);

private:
    // True when the key is missing and its default is to be written.
    bool WritesBack(const std::string& Section, const std::string& Ident) const;

    bool FReadOnly = false;
};

// The program's settings, made on the first call with AFileName (read-write);
// later calls ignore the argument. A failed creation raises, and the next
// call tries again.
TzvlINIFile* GetSettingsFile(const std::string& AFileName = "");

namespace zvl {
// Shut-down of the unit: frees the settings object.
void FreeSettingsFile();
} // namespace zvl
