// lmx_settings: every key the designer keeps in the settings file, with its
// section and default, in one table. Readers go through the table so a
// default is written in one place only; a read of a missing key writes the
// default back (the settings file does that).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lmx {

enum class TSettingType { Integer, Boolean, Text };

struct TSettingKey {
    std::string_view Section;
    std::string_view Key;
    TSettingType Type;
    std::int32_t IntDefault = 0;
    bool BoolDefault = false;
    std::string_view TextDefault = {};
};

namespace setting {
inline constexpr TSettingKey IDE{"Options", "IDE", TSettingType::Integer, 3};
inline constexpr TSettingKey RunOnlyOnce{"Options", "RunOnlyOnce", TSettingType::Boolean, 0, true};
inline constexpr TSettingKey LyritDir{"Options", "LyritDir", TSettingType::Text, 0, false, "/usr/local/share"};
inline constexpr TSettingKey EnableAssistive{"Options", "EnableAssistive", TSettingType::Boolean, 0, false};
inline constexpr TSettingKey MaxUndo{"Options", "MaxUndo", TSettingType::Integer, 10};
inline constexpr TSettingKey EnableUndo{"Options", "EnableUndo", TSettingType::Boolean, 0, true};
inline constexpr TSettingKey EnableAutoUnits{"Options", "EnableAutoUnits", TSettingType::Boolean, 0, true};
// Also read as "AlwaysToFront": key names ignore case.
inline constexpr TSettingKey AlwaysToFront{"Options", "AlwaystoFront", TSettingType::Boolean, 0, false};
inline constexpr TSettingKey MRUFileCount{"Options", "MRUFileCount", TSettingType::Integer, 4};
inline constexpr TSettingKey ShowFullPath{"Options", "ShowFullPath", TSettingType::Boolean, 0, true};
inline constexpr TSettingKey Editor{"Options", "Editor", TSettingType::Integer, 0};
inline constexpr TSettingKey CustomEditor{"Options", "CustomEditor", TSettingType::Text, 0, false, ""};
inline constexpr TSettingKey GridResolution{"Options", "GridResolution", TSettingType::Integer, 4};
inline constexpr TSettingKey DefaultFileExt{"Options", "DefaultFileExt", TSettingType::Text, 0, false, ".pas"};
inline constexpr TSettingKey UndoOnExit{"Options", "UndoOnExit", TSettingType::Boolean, 0, false};
inline constexpr TSettingKey OneClickMove{"Options", "OneClickMove", TSettingType::Boolean, 0, true};
inline constexpr TSettingKey UseCodeRegions{"Options", "UseCodeRegions", TSettingType::Boolean, 0, true};
inline constexpr TSettingKey IndentationType{"Options", "IndentationType", TSettingType::Integer, 0};
inline constexpr TSettingKey DesignerVersion{"Designer", "Version", TSettingType::Integer, 0};
inline constexpr TSettingKey PathApplication{"Path", "Application", TSettingType::Text, 0, false, ""};
inline constexpr TSettingKey MainFirstLoad{"frmMainState", "FirstLoad", TSettingType::Boolean, 0, true};
inline constexpr TSettingKey PropertiesFirstLoad{"frmPropertiesState", "FirstLoad", TSettingType::Boolean, 0, true};
} // namespace setting

// The keys above in table order (the geometry and MRU sections belong to
// the settings object and the recent-file list).
std::span<const TSettingKey> SettingKeys();

std::int32_t ReadSettingInt(const TSettingKey& AKey);
bool ReadSettingBool(const TSettingKey& AKey);
std::string ReadSettingText(const TSettingKey& AKey);
void WriteSettingInt(const TSettingKey& AKey, std::int32_t AValue);
void WriteSettingBool(const TSettingKey& AKey, bool AValue);
void WriteSettingText(const TSettingKey& AKey, const std::string& AValue);

// MaxUndo brought into the range the settings dialog offers.
constexpr std::int32_t MinMaxUndo = 10;
constexpr std::int32_t MaxMaxUndo = 100;
std::int32_t ClampMaxUndo(std::int32_t AValue);
std::int32_t ReadMaxUndo();

} // namespace lmx
