#pragma once
// The device screen as the game sees it: size and the sleep timeout.
namespace engine::Screen {

inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;

void setSleepTimeout(int timeout);  // kNeverSleep keeps the screen on for the rest of the run
int sleepTimeout();
int width();
int height();
void setSize(int width, int height);  // the window (or the headless default, 1920x1080)

}  // namespace engine::Screen
