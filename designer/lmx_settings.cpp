/*
 * Passes the designer's options to and from the settings file, with the section, key name and
 * default taken from one TSettingKey. Each accessor calls GetSettingsFile anew and caches nothing
 * here. The undo limit also has a reader that forces it into range.
 */
#include "lmx_settings.h"

#include "zvl_iniutils.h"

#include <algorithm>
#include <array>

namespace lmx {

namespace {

// The size is written out: a 23rd key without raising it fails to compile, and a size too large
// leaves blank entries at the end.
const std::array<TSettingKey, 22> Keys{
    setting::IDE,          setting::RunOnlyOnce,     setting::LyritDir,        setting::EnableAssistive,
    setting::MaxUndo,      setting::EnableUndo,      setting::EnableAutoUnits, setting::AlwaysToFront,
    setting::MRUFileCount, setting::ShowFullPath,    setting::Editor,          setting::CustomEditor,
    setting::GridResolution, setting::DefaultFileExt, setting::UndoOnExit,     setting::OneClickMove,
    setting::UseCodeRegions, setting::IndentationType, setting::DesignerVersion, setting::PathApplication,
    setting::MainFirstLoad, setting::PropertiesFirstLoad,
};

std::string S(std::string_view V) { return std::string(V); }

} // namespace

std::span<const TSettingKey> SettingKeys() { return Keys; }

// AKey.Type is not checked, so the caller must pick the matching reader: RunOnlyOnce read here
// would use IntDefault 0, not its true BoolDefault.
std::int32_t ReadSettingInt(const TSettingKey& AKey)
{
    return GetSettingsFile()->ReadInteger(S(AKey.Section), S(AKey.Key), AKey.IntDefault);
}

bool ReadSettingBool(const TSettingKey& AKey)
{
    return GetSettingsFile()->ReadBool(S(AKey.Section), S(AKey.Key), AKey.BoolDefault);
}

std::string ReadSettingText(const TSettingKey& AKey)
{
    return GetSettingsFile()->ReadString(S(AKey.Section), S(AKey.Key), S(AKey.TextDefault));
}

void WriteSettingInt(const TSettingKey& AKey, std::int32_t AValue)
{
    GetSettingsFile()->WriteInteger(S(AKey.Section), S(AKey.Key), AValue);
}

void WriteSettingBool(const TSettingKey& AKey, bool AValue)
{
    GetSettingsFile()->WriteBool(S(AKey.Section), S(AKey.Key), AValue);
}

void WriteSettingText(const TSettingKey& AKey, const std::string& AValue)
{
    GetSettingsFile()->WriteString(S(AKey.Section), S(AKey.Key), AValue);
}

// A stored 5 becomes 10 and 500 becomes 100.
std::int32_t ClampMaxUndo(std::int32_t AValue) { return std::clamp(AValue, MinMaxUndo, MaxMaxUndo); }

std::int32_t ReadMaxUndo() { return ClampMaxUndo(ReadSettingInt(setting::MaxUndo)); }

} // namespace lmx
