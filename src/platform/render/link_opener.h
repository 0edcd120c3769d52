#pragma once
// Opens a web address in the desktop's browser through `xdg-open`, started directly (no shell).
// Only "https://" addresses without spaces or control characters; anything else is refused with
// a log line. Headless, it only logs "Open URL: <url>".
#include <string>

namespace render {

bool openLink(const std::string& url);  // false when refused or the opener could not start

// A bot's windowed run only logs the links it opens, as a headless run does.
void setLinksLogOnly(bool logOnly);

// Tests point this at a stand-in program; "" restores xdg-open.
void setLinkProgramForTests(std::string program);

}  // namespace render
