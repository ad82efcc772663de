/*
 * Finds the user's language and overwrites the program's resource strings with catalogue texts.
 * LoadTranslations builds the language list once, turns directory and program name into a file
 * pattern, and hands it to TranslateForLanguages, which runs TranslateFromCatalogue for the
 * language and then for the fallback. The detected languages, the list and the log hooks are
 * process-wide and sit behind accessor functions. A failure during a pass is reported through the
 * hooks and ends as a false result, not as an exception.
 */
#include "zvl_translations.h"

#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "rtl_resstr.h"
#include "rtl_sysutils.h"
#include "zvl_pofiles.h"
#include "zvl_utils.h"

#include <cstdlib>
#include <iostream>
#include <typeinfo>

namespace {

// A local static is built on first use, so the start-up initialiser LanguageRead can write to it
// whatever the order of the other globals.
std::string& SysLang()
{
    static std::string S;
    return S;
}

std::string& SysFallback()
{
    static std::string S;
    return S;
}

TTranslationList*& ListPtr()
{
    static TTranslationList* L = nullptr;
    return L;
}

zvl::TTranslationLogHooks& Hooks()
{
    static zvl::TTranslationLogHooks H{
        [](const std::string& Text, const std::string& Value) { std::cerr << Text << ' ' << Value << '\n'; },
        [](const std::string& Text) { std::cerr << Text << '\n'; },
        [] {
            // Throwing again is how the handler learns the type of the exception in flight. With
            // none in flight a bare throw ends the program, so this hook may be called only from a
            // catch block.
            try {
                throw;
            } catch (const std::exception& E) {
                std::cerr << typeid(E).name() << " : " << E.what() << '\n';
            } catch (...) {
                std::cerr << "Exception object of unknown class\n";
            }
        },
    };
    return H;
}

// Exists for its initialiser, which reads the environment at start-up; the value itself means
// nothing.
[[maybe_unused]] const bool LanguageRead = (zvl::DetectSystemLanguage(), true);

// Like the dump hook, valid only inside a catch block. An exception not derived from
// std::exception gives an empty message.
std::string CurrentExceptionMessage()
{
    try {
        throw;
    } catch (const std::exception& E) {
        return E.what();
    } catch (...) {
        return std::string();
    }
}

// Only the "%s" the pattern was built with is replaced: a "%" elsewhere (in
// the directory, say) is part of the file name.
std::string FormatPattern(const std::string& Pattern, const std::string& Language)
{
    // The last "%s" is the one LoadTranslations appended: in "/x%s/app.%s.po" the directory keeps
    // its own.
    std::size_t At = Pattern.rfind("%s");
    if (At == std::string::npos) return Pattern;
    return Pattern.substr(0, At) + Language + Pattern.substr(At + 2);
}

// "dir/app.de.po" gives "dir/zorvel.de.po".
std::string ToolkitCatalogueName(const std::string& AFileName)
{
    std::string Name = PathNamePart(AFileName);
    std::size_t Dot = Name.find('.');
    return PathDirWithSlash(AFileName) + "zorvel" + (Dot == std::string::npos ? std::string() : Name.substr(Dot));
}

} // namespace

void TTranslationList::Add(const std::string& Id)
{
    if (IndexOf(Id) >= 0) throw Exception("TTranslationList.Add ID=\"" + Id + "\" already exists.");
    FItems.push_back(std::make_unique<TTranslation>(TTranslation{Id}));
}

int TTranslationList::IndexOf(const std::string& Id) const
{
    for (int I = Count() - 1; I >= 0; --I)
        if (SameText(FItems[static_cast<std::size_t>(I)]->Id, Id)) return I;
    return -1;
}

const std::string& SystemLanguage() { return SysLang(); }
const std::string& SystemFallbackLanguage() { return SysFallback(); }
TTranslationList* TranslationList() { return ListPtr(); }

void LoadTranslations(const std::string& AApplicationName, const std::string& ADirectory, const std::string& ALanguage)
{
    // An existing list is kept, even when a later call names another application or directory. The
    // list does not restrict which language is loaded below.
    if (!TranslationList()) BuildTranslationList(AApplicationName, ADirectory);
    std::string Language = ALanguage, Fallback;
    if (Language.empty()) {
        Language = SystemLanguage();
        Fallback = SystemFallbackLanguage();
    }
    std::string Pattern = AppendSuffix(ADirectory, "/", false) + AApplicationName + ".%s.po";
    // The unit name "fake" only labels a failure in the log; it does not select any texts.
    TranslateForLanguages("fake", Pattern, Language, Fallback);
}

void BuildTranslationList(const std::string& AApplicationName, const std::string& ADirectory)
{
    if (!ListPtr()) ListPtr() = New<TTranslationList>();
    TTranslationList& List = *ListPtr();
    List.Clear();
    // The empty code and "en" are listed without a catalogue file of their own.
    List.Add("");
    List.Add("en");

    const std::string Prefix = AApplicationName + ".";
    const std::string Suffix = ".po";
    TSearchRec SR;
    if (FindFirstEntry(AppendSuffix(ADirectory, "/", false) + Prefix + "*" + Suffix, faAnyFile, SR) == 0) {
        do {
            const std::string& Name = SR.Name;
            if (Name == "." || Name == "..") continue;
            // The length test also guards the subtraction below. For application "app" the name
            // "app.po" passes both the prefix and the suffix test by sharing its dot, but has 6
            // characters against the required 7; its code length would wrap below zero.
            if (Name.size() < Prefix.size() + Suffix.size() || !Name.starts_with(Prefix) || !Name.ends_with(Suffix))
                continue;
            std::string Id = Name.substr(Prefix.size(), Name.size() - Prefix.size() - Suffix.size());
            // A code with a dot is refused: "app.tool.de.po" matches the search for "app" but
            // would yield "tool.de".
            if (!Id.empty() && Id.find('.') == std::string::npos && List.IndexOf(Id) < 0) List.Add(Id);
        } while (FindNextEntry(SR) == 0);
    }
    FindClose(SR);
}

void TranslateForLanguages(const std::string& AUnitName, const std::string& AFileNamePattern,
                           const std::string& ALanguage, const std::string& AFallback)
{
    if (AFileNamePattern.empty()) return;
    if (!ALanguage.empty()) TranslateFromCatalogue(AUnitName, FormatPattern(AFileNamePattern, ALanguage));
    // Runs last, so it decides every text it reaches.
    if (!AFallback.empty()) TranslateFromCatalogue(AUnitName, FormatPattern(AFileNamePattern, AFallback));
}

bool TranslateFromCatalogue(const std::string& AUnitName, const std::string& AFileName)
{
    std::string ToolkitFile = ToolkitCatalogueName(AFileName);
    try {
        // The application's file is loaded first and the toolkit's is merged into it. With only
        // the toolkit's file present, the merge starts from an empty catalogue.
        TPOFile* PO = nullptr;
        if (PathIsFile(AFileName))
            PO = New<TPOFile>(AFileName);
        else if (PathIsFile(ToolkitFile))
            PO = New<TPOFile>();
        else
            return false;
        try {
            PO->MergeFile(ToolkitFile);
            // Texts the catalogue does not know come back as their defaults.
            for (TResourceString* R : zvl::ResourceStrings()) {
                // The lookup starts from the default text, not the current one, so a pass does not
                // depend on what an earlier pass stored. An empty result leaves the string as it
                // was.
                std::string T = PO->Translate(R->Name(), R->Default());
                if (!T.empty()) R->Set(T);
            }
        } catch (...) {
            // The catalogue is a plain pointer and has to be freed on this path too; the rethrow
            // then reaches the outer handler, which reports the failure.
            Free(PO);
            throw;
        }
        Free(PO);
        return true;
    } catch (...) {
        Hooks().WriteDebugPair("Exception while translating ", AUnitName);
        Hooks().WriteDebugLine(CurrentExceptionMessage());
        Hooks().DumpExceptionReport();
        return false;
    }
}

namespace zvl {

void DetectSystemLanguage()
{
    std::string Value;
    for (const char* Var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* V = std::getenv(Var);
        if (V && *V) {
            Value = V;
            break;
        }
    }
    SysLang() = Value.substr(0, Value.find('.'));
    SysFallback() = Value.substr(0, 2);
}

void FreeTranslations() { FreeAndNil(ListPtr()); }

void SetTranslationLogHooks(TTranslationLogHooks NewHooks)
{
    TTranslationLogHooks& H = Hooks();
    if (NewHooks.WriteDebugPair) H.WriteDebugPair = std::move(NewHooks.WriteDebugPair);
    if (NewHooks.WriteDebugLine) H.WriteDebugLine = std::move(NewHooks.WriteDebugLine);
    if (NewHooks.DumpExceptionReport) H.DumpExceptionReport = std::move(NewHooks.DumpExceptionReport);
}

} // namespace zvl
