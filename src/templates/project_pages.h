#pragma once
// The pages that every new document starts with while a shared border or a theme is active:
// page head + border tables + page foot for a shared border, the theme page for a theme.
#include <array>
#include <string>
#include <vector>

namespace vq::templates {

inline constexpr int SharedBorderLayouts = 7;
inline constexpr int Themes = 16;

// The border fields of a layout (1 to 7), numbered 1 to 4.
std::vector<int> borderFieldsOf(int layout);
// What each border field holds until the user edits it.
std::string defaultBorderText();

// Field texts by number (index 0 is field 1), CR LF line ends, taken as they stand.
using BorderTexts = std::array<std::string, 4>;
std::string borderTables(int layout, const BorderTexts &fields);
std::string sharedBorderPage(int layout, const BorderTexts &fields);

// Themes are numbered 1 to 16; 5 and 13 are dark.
bool isDarkTheme(int theme);
std::string themePage(int theme);
// "theme01.zip" ... "theme16.zip", in the program folder.
std::string themeArchiveName(int theme);

} // namespace vq::templates
