/*
 * Builds the first-start settings, reads them from the "General" section of an ini file through
 * TIniFile and writes them back there. Reading and writing use the same five keys in the same
 * order, and reading falls back to the caller's defaults key by key.
 */
#include "convert/Settings.h"

#include "convert/ExtensionAllowed.h"
#include "convert/IniFile.h"
#include "platform/kernel/Paths.h"

namespace wt {

namespace {
constexpr std::u16string_view kSection = u"General";
}

Settings DefaultSettings(int32_t screen_width, int32_t screen_height, int32_t window_width, int32_t window_height) {
  Settings s;
  // Integer halves minus the window size put the window's bottom-right corner at the centre: a
  // 1920×1080 screen and a 400×300 window give top 540 − 300 = 240 and left 960 − 400 = 560.
  s.top = screen_height / 2 - window_height;
  s.left = screen_width / 2 - window_width;
  s.filter = std::u16string(kDefaultFilter);
  return s;
}

Settings ReadSettings(std::u16string_view file, const Settings& defaults) {
  TIniFile ini{std::u16string(file)};
  Settings s;
  s.top = ini.ReadInteger(kSection, u"Top", defaults.top);
  s.left = ini.ReadInteger(kSection, u"Left", defaults.left);
  s.filter = ini.ReadString(kSection, u"Filter", defaults.filter);
  s.a2u = ini.ReadBool(kSection, u"A2U", defaults.a2u);
  s.bak = ini.ReadBool(kSection, u"Bak", defaults.bak);
  return s;
}

void WriteSettings(std::u16string_view file, const Settings& settings) {
  // The folder is prepared before the ini object is built, so a first save has somewhere to write.
  EnsureFolderOf(file);
  TIniFile ini{std::u16string(file)};
  ini.WriteInteger(kSection, u"Top", settings.top);
  ini.WriteInteger(kSection, u"Left", settings.left);
  ini.WriteString(kSection, u"Filter", settings.filter);
  ini.WriteBool(kSection, u"A2U", settings.a2u);
  ini.WriteBool(kSection, u"Bak", settings.bak);
}

std::u16string SettingsFilePath() { return ConfigFilePath(); }

}  // namespace wt
