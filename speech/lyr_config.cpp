#include "lyr_config.h"

#include "lyr_warning.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "rtl_sysutils.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace lyr {

namespace {

const char* const Keys[] = {"BINESPEAK=", "LIBPORTAUDIO=", "LIBESPEAK=", "DIRESPEAKDATA="};

TPermissionQuestion& Question()
{
    static TPermissionQuestion Q;
    return Q;
}

// The path a value names below a base, or empty for no value.
std::string Below(const std::string& Base, const std::string& Value)
{
    return Value.empty() ? std::string() : Base + Value;
}

bool Present(const std::string& Path)
{
    return Path.empty() || FileExists(Path);
}

} // namespace

std::string LyrIniValueOf(const std::string& Text, int Kind)
{
    if (Kind < 0 || Kind > 3) return {};
    const std::string Key = Keys[Kind];
    std::istringstream In(Text);
    std::string Line;
    while (std::getline(In, Line)) {
        Line = Trim(Line);
        if (Line.find(Key) == std::string::npos) continue;
        std::size_t Hash = Line.find('#');
        if (Hash != std::string::npos) Line = Trim(Line.substr(0, Hash));
        // The first line holding the key ends the search, even when the
        // key stood only in its comment.
        std::size_t At = Line.find(Key);
        return At == std::string::npos ? std::string() : Line.substr(At + Key.size());
    }
    return {};
}

std::string ReadLyrIniKey(const std::string& FileName, int Kind)
{
    if (!FileExists(FileName)) return {};
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw EInOutError("Cannot read " + FileName);
    std::stringstream Text;
    Text << In.rdbuf();
    if (In.bad()) throw EInOutError("Cannot read " + FileName);
    return LyrIniValueOf(Text.str(), Kind);
}

bool KitAt(const std::string& D, bool Second, TKitPaths& Out)
{
    const std::string Base = Second ? D + "/" + "lyrit" + "/" + "libfreebsd64" + "/" : D;
    TKitPaths P;
    P.Ini = Base + "lyr.ini";
    P.Program = Base + ReadLyrIniKey(P.Ini, ikBinEspeak);
    P.PortAudio = Below(Base, ReadLyrIniKey(P.Ini, ikLibPortAudio));
    P.EspeakLib = Below(Base, ReadLyrIniKey(P.Ini, ikLibEspeak));
    const std::string DataValue = ReadLyrIniKey(P.Ini, ikDirEspeakData);
    if (DataValue == "/" || DataValue == "./")
        P.Data = Base;
    else if (DataValue == "../")
        P.Data = Second ? D + "/" + "lyrit" + "/" : D.substr(0, D.rfind('/') + 1);
    else
        P.Data = DataValue;
    P.FromKit = true;
    // Out carries the libraries found even when the place does not hold
    // a whole kit: the system program keeps the espeak library.
    Out = P;
    if (!DirectoryExists(P.Data) || !FileExists(P.Program) || !FileExists(P.Ini) || !Present(P.PortAudio) ||
        !Present(P.EspeakLib))
        return false;
    if (!Second) Out.Data = D;
    return true;
}

std::string SystemEspeak(const std::function<bool(const std::string&)>& Exists)
{
    for (const char* P : {"/usr/bin/espeak", "/usr/local/bin/espeak", "/usr/bin/espeak-ng", "/usr/local/bin/espeak-ng"})
        if (Exists(P)) return P;
    return {};
}

std::string UntrustedReason(const TKitPaths& Paths)
{
    std::vector<std::string> Files;
    if (Paths.FromKit) Files.push_back(Paths.Ini);
    for (const std::string* F : {&Paths.Program, &Paths.EspeakLib, &Paths.PortAudio})
        if (!F->empty()) Files.push_back(*F);
    for (const std::string& F : Files) {
        struct stat St {};
        if (stat(F.c_str(), &St) != 0) return F + " cannot be examined";
        if (St.st_uid != 0 && St.st_uid != geteuid()) return F + " belongs to another user";
        if (St.st_mode & (S_IWGRP | S_IWOTH)) return F + " may be changed by other users";
    }
    return {};
}

void SetPermissionQuestion(TPermissionQuestion Q)
{
    Question() = std::move(Q);
}

int CheckExecutable(const std::string& Path, bool Ask)
{
    struct stat St {};
    if (stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode) && access(Path.c_str(), X_OK) == 0) return 0;
    if (!Ask) return -1;
    const bool Agreed = Question() ? Question()(Path) : AskToMakeExecutable(Path);
    if (!Agreed) return -1;
    return chmod(Path.c_str(), S_IRWXU) == 0 ? 0 : -1;
}

} // namespace lyr
