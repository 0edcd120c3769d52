#pragma once
// Toasts: short messages that show over the game for a while on the main queue's real clock,
// as state for a renderer. Thread-safe.
#include <string>
#include <vector>

namespace native_dialog {

enum class ToastLength { Short, Long };

struct Toast {
  std::string text;
  double timeLeft;  // seconds
};

double toastSeconds(ToastLength length);  // 2 s short, 3.5 s long

void showToast(std::string text, ToastLength length);  // an empty text is refused
std::vector<Toast> activeToasts();                     // oldest first; expired ones drop off
void activeToasts(std::vector<Toast>& out);            // the same into a kept list, as a frame does
void resetToasts();                                    // for tests

}  // namespace native_dialog
