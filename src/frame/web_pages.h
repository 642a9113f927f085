// The addresses of the web pages the program opens: kept in this one place
// so that a new address needs one change.
#pragma once

#include <string_view>

namespace frame::pages {

inline constexpr std::string_view kUpdate = "https://www.mirvol.de/skat/update.html";
inline constexpr std::string_view kUpdateEnglish = "https://www.mirvol.de/skat/english/update.html";
inline constexpr std::string_view kHome = "https://www.mirvol.de/";
inline constexpr std::string_view kHomeEnglish = "https://www.mirvol.de/english/";
inline constexpr std::string_view kClub = "https://www.mirvol.de/club/";
inline constexpr std::string_view kClubEnglish = "https://www.mirvol.de/english/club/";
inline constexpr std::string_view kMovieLibraryDownload = "https://support.apple.com/downloads/quicktime";
inline constexpr std::string_view kMovieLibraryDownloadEnglish =
    "https://support.apple.com/en-us/downloads/quicktime";
inline constexpr std::string_view kOnlineManual = "https://www.mirvol.de/skat/handbuch/";
inline constexpr std::string_view kOnlineManualEnglish = "https://www.mirvol.de/skat/english/manual/";

}  // namespace frame::pages
