#pragma once
// Whether this process runs without a window (tests, benchmarks, bot runs). The app sets it once
// at start-up; the platform's window-only work (opening links) checks it.
namespace render {

void setHeadless(bool on);
bool headless();

}  // namespace render
