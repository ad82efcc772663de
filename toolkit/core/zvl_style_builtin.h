// zvl_style_builtin: start-up and shut-down of the style units. Start-up
// registers the toolkit's own styles by explicit calls, so the order of the
// style names is fixed and does not depend on the order in which static
// objects are made; extended styles register after it.
#pragma once

namespace zvl {

// "auto" and "Win2000", "Motif", "Carbon", "Plastic Dark", "Plastic Dark
// Gray", "Plastic Medium Gray", "Plastic Light Gray", in that order. Does
// nothing when "auto" is registered already.
void RegisterBuiltinStyles();

// Registers the built-in styles and lets every outermost paint pass start
// with the current style's NormalFont.
void InitStyleUnits();
// Frees the style manager, with its instance and registrations.
void DoneStyleUnits();

} // namespace zvl
