// lmx_pascalstubs: what the stub generator knows beyond the published
// tables: where the toolkit declares each class and type, the parameters of
// each event type, and the few public members that form code and programs
// use on top of the published properties.
#pragma once

#include "zvl_props.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lmx::stubs {

// A class of ours that form code can name.
struct TClassPlace {
    std::string Name;
    std::string Unit;
    std::string Parent;                  // the nearest ancestor the units declare
    std::vector<std::string> Implements; // interfaces
    const zvl::TClassInfo* Info;
    bool BeyondRegistry; // written although the designer's registry lacks it
};
const std::vector<TClassPlace>& ClassPlaces();

// The unit of an enumeration, set or interface type of a published table;
// empty when none is known.
std::string TypeUnit(const std::string& AType);

// An event type: its unit and its parameter list ("=" and a type for an alias).
struct TEventType {
    std::string Name;
    std::string Unit;
    std::string Params;
};
const TEventType* FindEventType(const std::string& AType);

// A declaration no published table gives: a type (written with the
// enumerations), a class (written with the classes) or a routine (written
// after the types), with the implementation it needs.
enum class TDeclKind { Type, Class, Routine };
struct TSupport {
    std::string Unit;
    std::string Name;
    TDeclKind Kind;
    std::string Declaration;
    std::string Body;
};
const std::vector<TSupport>& SupportDeclarations();

// Public members of a generated class beyond its published properties.
struct TMember {
    std::string Class;
    std::string Declaration;
    std::string Body;
};
const std::vector<TMember>& Members();

// The colour names code may use: the standard palette's and the toolkit's
// named colours, as the colour list box offers them.
struct TColorConstant {
    std::string Name;
    std::uint32_t Value;
};
std::vector<TColorConstant> ColorConstants();

// Types the runtime library's Classes unit declares as the toolkit does.
bool IsRuntimeLibraryType(const std::string& AType);
// Types every program has.
bool IsSystemType(const std::string& AType);

} // namespace lmx::stubs
