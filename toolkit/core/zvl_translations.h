// zvl_translations: picks the user's language from the environment and
// replaces the translatable texts with those of the catalogue files found
// next to the executable: "<app>.<lang>.po" and the toolkit's
// "zorvel.<lang>.po".
#pragma once

#include "rtl_object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TTranslation {
    std::string Id;
};

// The language codes for which catalogues exist.
class TTranslationList : public TObject {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TTranslation& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
    // Raises Exception when the code is listed already.
    void Add(const std::string& Id);
    // Searched from the last entry down, ignoring ASCII case; -1 when absent.
    int IndexOf(const std::string& Id) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TTranslation>> FItems;
};

// The first non-empty of LC_ALL, LC_MESSAGES and LANG, cut before its first
// "." (de_DE.UTF-8 gives de_DE), and the first two characters of that value.
const std::string& SystemLanguage();
const std::string& SystemFallbackLanguage();
// Built by the first LoadTranslations; nullptr before.
TTranslationList* TranslationList();

// ALanguage empty: the system language, then its fallback.
void LoadTranslations(const std::string& AApplicationName, const std::string& ADirectory,
                      const std::string& ALanguage = std::string());
void BuildTranslationList(const std::string& AApplicationName, const std::string& ADirectory);
// AFileNamePattern holds "%s" where the language code goes.
void TranslateForLanguages(const std::string& AUnitName, const std::string& AFileNamePattern,
                           const std::string& ALanguage, const std::string& AFallback);
// One pass over every translatable text; False when neither catalogue
// exists or reading failed.
bool TranslateFromCatalogue(const std::string& AUnitName, const std::string& AFileName);

namespace zvl {

// Reads the language variables again. Start-up does this once; tests call it
// after changing the environment.
void DetectSystemLanguage();
// Frees the language list (shut-down).
void FreeTranslations();

// Where a failed pass is reported. They default to writing on stderr; the
// application points them at its debug log and exception report. The dump
// hook runs inside the handler, so std::current_exception() is the failure.
// An empty member keeps the hook in place.
struct TTranslationLogHooks {
    std::function<void(const std::string& Text, const std::string& Value)> WriteDebugPair;
    std::function<void(const std::string& Text)> WriteDebugLine;
    std::function<void()> DumpExceptionReport;
};
void SetTranslationLogHooks(TTranslationLogHooks Hooks);

} // namespace zvl
