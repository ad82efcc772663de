// rtl_resstr: translatable texts. Each is registered under "unit.ident" in
// lower case with its default; catalogues replace the current value, and code
// reads the current value at each use (never cache it).
#pragma once

#include <string>
#include <vector>

class TResourceString {
public:
    // Registers the text; meant for objects at namespace scope.
    TResourceString(const char* AUnit, const char* AIdent, const char* ADefault);
    TResourceString(const TResourceString&) = delete;
    TResourceString& operator=(const TResourceString&) = delete;

    const std::string& Get() const { return FCurrent; }
    operator const std::string&() const { return FCurrent; }
    void Set(const std::string& Value) { FCurrent = Value; }
    void Reset() { FCurrent = FDefault; }

    // "zvl_constants.rskeyctrl"
    const std::string& Name() const { return FName; }
    const std::string& Default() const { return FDefault; }

private:
    std::string FName;
    std::string FDefault;
    std::string FCurrent;
};

// A resource text declared in a header and defined once in a .cpp:
//   extern TResourceString rsKeyCtrl;                       (header)
//   ZVL_RESOURCESTRING(zvl_constants, rsKeyCtrl, "Ctrl+");  (.cpp)
#define ZVL_RESOURCESTRING(Unit, Ident, Text) TResourceString Ident(#Unit, #Ident, Text)

namespace zvl {

// Every registered text, in registration order.
const std::vector<TResourceString*>& ResourceStrings();
// Case-insensitive lookup by "unit.ident"; nullptr when unknown.
TResourceString* FindResourceString(const std::string& Name);
// Puts every text back to its default.
void ResetResourceStrings();

} // namespace zvl

// Texts concatenate like std::string.
inline std::string operator+(const TResourceString& A, const std::string& B) { return A.Get() + B; }
inline std::string operator+(const std::string& A, const TResourceString& B) { return A + B.Get(); }
inline std::string operator+(const TResourceString& A, const char* B) { return A.Get() + B; }
inline std::string operator+(const char* A, const TResourceString& B) { return A + B.Get(); }
