#include "zvl_iniutils.h"

#include "rtl_exceptions.h"
#include "rtl_fileio.h"
#include "rtl_sysutils.h"
#include "zvl_form.h"
#include "zvl_main.h"
#include "zvl_utils.h"

#include <algorithm>

ZVL_RESOURCESTRING(zvl_constants, rsErrFailedToCreateDir, "Failed to create the directory <%s>");

namespace {

TzvlINIFile* GSettings = nullptr;

// The absolute path of the settings file; creates its folder.
std::string SettingsPath(const std::string& AFileName)
{
    std::string Dir = PathDirPart(AFileName);
    if (Dir.empty()) Dir = AppConfigDir(false);
    Dir = AppendSuffix(Dir, "/", false);
    if (!CreateDirectories(Dir)) throw Exception(Format(rsErrFailedToCreateDir, {Dir}));
    std::string Name = PathNamePart(AFileName);
    if (Name.empty()) Name = ApplicationNameText() + ".ini";
    else if (PathExtPart(Name).empty()) Name += ".ini";
    return ExpandPath(ToSystemEncoding(Dir + Name));
}

std::string GeometrySection(TzvlForm* AForm) { return AForm->Name() + "State"; }

// X carries positions as signed and sizes as unsigned 16-bit numbers, and a
// window must end where a 16-bit position can still reach.
constexpr std::int32_t MaxExtent = 32767;

// A saved size within the minimum, X's range and the screen (when known);
// the minimum wins over the screen, never over X.
std::int32_t HeldSize(std::int32_t Saved, std::int32_t Min, std::int32_t Screen)
{
    std::int32_t Max = Screen > 0 ? std::min(Screen, MaxExtent) : MaxExtent;
    Max = std::clamp(Min, Max, MaxExtent);
    return std::clamp(Saved, std::min(Min, Max), Max);
}

// A saved position that keeps the window on the screen (when known) and in
// X's range.
std::int32_t HeldPosition(std::int32_t Saved, std::int32_t Size, std::int32_t Screen)
{
    if (Screen > 0) return std::clamp(Saved, 0, std::max(0, Screen - Size));
    return std::clamp(Saved, -MaxExtent, std::max(0, MaxExtent - Size));
}

} // namespace

TzvlINIFile::TzvlINIFile(const std::string& AFileName, bool AReadOnly)
    : TIniFile(SettingsPath(AFileName), true), FReadOnly(AReadOnly)
{
    // The program starts with the defaults either way; the file is kept.
    if (!LoadFailure().empty()) {
        zvlApplication()->WriteDebugLine("Settings file not read, using the defaults: " + LoadFailure());
    } else if (zvl::FileIsReadOnly(FileName())) {
        LeaveFileAlone();
        zvlApplication()->WriteDebugLine("Settings file \"" + FileName() + "\" is read-only: changes are not saved");
    }
}

bool TzvlINIFile::WritesBack(const std::string& Section, const std::string& Ident) const
{
    return !FReadOnly && !ValueExists(Section, Ident);
}

// Each read of a missing key writes the default with the matching typed
// write and returns it; an existing key reads as the runtime reads it (a
// malformed value gives the default and writes nothing).
std::string TzvlINIFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default)
{
    if (!WritesBack(Section, Ident)) return Base::ReadString(Section, Ident, Default);
    WriteString(Section, Ident, Default);
    return Default;
}

std::int32_t TzvlINIFile::ReadInteger(const std::string& Section, const std::string& Ident, std::int32_t Default)
{
    if (!WritesBack(Section, Ident)) return Base::ReadInteger(Section, Ident, Default);
    WriteInteger(Section, Ident, Default);
    return Default;
}

bool TzvlINIFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default)
{
    if (!WritesBack(Section, Ident)) return Base::ReadBool(Section, Ident, Default);
    WriteBool(Section, Ident, Default);
    return Default;
}

double TzvlINIFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default)
{
    if (!WritesBack(Section, Ident)) return Base::ReadFloat(Section, Ident, Default);
    WriteFloat(Section, Ident, Default);
    return Default;
}

TDateTime TzvlINIFile::ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default)
{
    if (!WritesBack(Section, Ident)) return Base::ReadDate(Section, Ident, Default);
    WriteDate(Section, Ident, Default);
    return Default;
}

TDateTime TzvlINIFile::ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default)
{
    if (!WritesBack(Section, Ident)) return Base::ReadDateTime(Section, Ident, Default);
    WriteDateTime(Section, Ident, Default);
    return Default;
}

TDateTime TzvlINIFile::ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default)
{
    if (!WritesBack(Section, Ident)) return Base::ReadTime(Section, Ident, Default);
    WriteTime(Section, Ident, Default);
    return Default;
}

void TzvlINIFile::RestoreFormGeometry(TzvlForm* AForm, std::int32_t AHeight, std::int32_t AWidth, bool AOnlyPosition)
{
    const std::string S = GeometrySection(AForm);
    const std::int32_t Top = ReadInteger(S, "Top", -1);
    const std::int32_t Left = ReadInteger(S, "Left", -1);
    if (Top == -1 || Left == -1) {
        TzvlWindowBase* Main = zvlApplication()->MainForm();
        AForm->SetWindowPosition(Main && Main != AForm ? wpAuto : wpScreenCenter);
    }
    const TzvlApplication* App = zvlApplication();
    const std::int32_t ScreenW = App->DisplayWidth(), ScreenH = App->DisplayHeight();
    if (AForm->Sizeable() && !AOnlyPosition) {
        const std::int32_t H = ReadInteger(S, "Height", AHeight == -1 ? AForm->Height() : AHeight);
        const std::int32_t W = ReadInteger(S, "Width", AWidth == -1 ? AForm->Width() : AWidth);
        // A size saved on a larger screen, or typed into the file, comes back
        // as large as this screen and X allow.
        AForm->ResizeTo(HeldSize(W, AForm->MinWidth(), ScreenW), HeldSize(H, AForm->MinHeight(), ScreenH));
    }
    if (Top != -1 && Left != -1) {
        AForm->MoveTo(HeldPosition(Left, AForm->Width(), ScreenW), HeldPosition(Top, AForm->Height(), ScreenH));
        AForm->SetWindowPosition(wpUser);
    }
    AForm->SyncWindowGeometry();
}

void TzvlINIFile::SaveFormGeometry(TzvlForm* AForm)
{
    const std::string S = GeometrySection(AForm);
    if (AForm->Top() >= 0 || AForm->Left() >= 0) {
        WriteInteger(S, "Top", AForm->Top());
        WriteInteger(S, "Left", AForm->Left());
    }
    if (AForm->Sizeable()) {
        WriteInteger(S, "Height", AForm->Height());
        WriteInteger(S, "Width", AForm->Width());
    }
}

TzvlINIFile* GetSettingsFile(const std::string& AFileName)
{
    if (!GSettings) GSettings = New<TzvlINIFile>(AFileName, false);
    return GSettings;
}

namespace zvl {

void FreeSettingsFile() { FreeAndNil(GSettings); }

} // namespace zvl
