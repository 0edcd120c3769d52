#pragma once
// Every key of the settings store the game reads or writes. Each key has one type.
#include <string>
#include <string_view>

namespace game::keys {

// Integers
inline constexpr std::string_view UserCash = "UserCash";          // cash balance, >= 0
inline constexpr std::string_view totalLevels = "totalLevels";    // highest unlocked level, from 1
inline constexpr std::string_view CurrentLevel = "CurrentLevel";  // level chosen or played, 1..16
inline constexpr std::string_view SelectedBus = "SelectedBus";    // bus to drive, 1..5
inline constexpr std::string_view SelectedMode = "SelectedMode";  // 1 free, 2 time trial, 3 arcade
inline constexpr std::string_view Controls = "Controls";          // 1 wheel, 2 buttons, 3 tilt
inline constexpr std::string_view ShowRateDialog = "ShowRateDialog";  // coming main-menu start
inline constexpr std::string_view AlreadyRated = "AlreadyRated";      // 1 once liked
inline constexpr std::string_view GDPRShown = "GDPRShown";            // 1 once terms shown
inline constexpr std::string_view consentTerms = "consent.terms";     // 1 once terms accepted
inline constexpr std::string_view ImageName = "ImageName";            // last screenshot number

// Floats
inline constexpr std::string_view BusSpeed = "BusSpeed";  // signed forward speed, units/s
inline constexpr std::string_view Time = "Time";          // physics-step clock at the latest frame
inline constexpr std::string_view JoyStickValX = "JoyStickValX";  // -1..1
inline constexpr std::string_view JoyStickValY = "JoyStickValY";  // -1..1

// Defaults the reads pass.
inline constexpr int kDefaultTotalLevels = 1;
inline constexpr int kDefaultCurrentLevel = 1;
inline constexpr int kDefaultSelectedBus = 1;
inline constexpr int kDefaultControls = 2;
inline constexpr int kDefaultShowRateDialog = 1;
inline constexpr int kDefaultSelectedMode = 1;

// "Bus" + N + "Status": 1 when bus N (2..5) is owned. Bus 1 is owned by its number; its key is
// never written.
std::string busStatusKey(int busNumber);

}  // namespace game::keys
