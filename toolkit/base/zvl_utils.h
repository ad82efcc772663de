// zvl_utils: the toolkit's one gateway to the file system. Every file name
// passes through ToSystemEncoding / FromSystemEncoding on its way (both are
// identity on a UTF-8 system, but the call sites stay honest). Also the
// application's names, the configuration folders, the browser launcher and
// two small text helpers. Nothing here raises: failures show as False, an
// empty text or a non-zero search result.
#pragma once

#include "rtl_fileutils.h"
#include "zvl_utf8.h"

#include <functional>
#include <string>

TzvlString ToSystemEncoding(const TzvlString& S);
TzvlString FromSystemEncoding(const TzvlString& S);

// The executable's name without extension, unless the program set another.
TzvlString ApplicationNameText();
// Argument 0 without directory and extension; the X11 window class.
TzvlString ExecutableBaseName();
// The absolute folder of the running executable, with a trailing "/". Fixed
// at the first call, so later changes of the current directory (file lists
// make them) do not move it.
TzvlString ExecutableDirectory();

// Directory search (FindFirst semantics); 0 when an entry was found. End it
// with FindClose.
int FindFirstEntry(const TzvlString& Mask, int Attributes, TSearchRec& Rec);
int FindNextEntry(TSearchRec& Rec);

TzvlString CurrentDirectory();
bool SetCurrentDirectory(const TzvlString& Directory);
TzvlString ExpandPath(const TzvlString& Path);
bool PathIsFile(const TzvlString& Path);
bool PathIsDirectory(const TzvlString& Path);
// Directory part without its trailing "/" (the root keeps it).
TzvlString PathDirPart(const TzvlString& Path);
TzvlString PathDirWithSlash(const TzvlString& Path);
TzvlString PathNamePart(const TzvlString& Path);
// The extension with its "."; empty when there is none.
TzvlString PathExtPart(const TzvlString& Path);
// True when the directory exists afterwards.
bool CreateDirectories(const TzvlString& Directory);
TzvlString ChangePathExt(const TzvlString& Path, const TzvlString& Extension);
// Per user (Global False) or system-wide, ending in the application name and "/".
TzvlString AppConfigDir(bool Global);

// Suffix appended to a non-empty S, always or unless S already ends with it
// (ASCII case ignored).
TzvlString AppendSuffix(const TzvlString& S, const TzvlString& Suffix, bool Always);
// True when Directory holds a sub-directory; with IgnoreHidden, hidden ones
// do not count.
bool HasSubdirectories(const TzvlString& Directory, bool IgnoreHidden);
// CR, CR LF and LF CR become LF; CR CR and LF LF are two breaks.
TzvlString NormalizeLineBreaks(const TzvlString& S);
// The toolkit's own per-user folder, "zorvel_toolkit/" in the configuration
// home; not created here.
TzvlString ToolkitConfigDir();
TzvlString AppendColon(const TzvlString& S);

// Starts the user's browser on Address, in the background and without a
// shell; Address is its one argument. An address starting with "-" is not
// passed on, as the browser would read it as an option. True when a browser
// was started; nothing is reported otherwise.
bool LaunchBrowser(const TzvlString& Address);

namespace zvl {

// Tells whether a browser candidate is there: a name without "/" is looked
// for on the search path, anything else as a file.
using TBrowserAvailable = std::function<bool(const std::string& Candidate)>;
bool BrowserAvailable(const std::string& Candidate);
// The browser LaunchBrowser would start: the first available candidate of
// xdg-open, /usr/bin/sensible-browser, /etc/alternatives/x-www-browser,
// firefox, konqueror, opera, mozilla, chrome, chromium; "" when none is.
std::string ChooseBrowser(const TBrowserAvailable& Available = BrowserAvailable);

} // namespace zvl
