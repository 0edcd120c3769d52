#pragma once
// Alert dialogs with one to three buttons (positive, negative, neutral), as state for a renderer.
// The newest is on top and takes the presses; pressing one of its buttons closes it and then
// runs its callback with the dialog's tag. Thread-safe; callbacks run on the pressing thread.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace native_dialog {

enum class AlertButton { Positive, Negative, Neutral };

struct AlertDialog {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // positive, negative, neutral: as many as it has
  std::string iconName;              // "" for none
  std::string tag;
};

using AlertCallback = std::function<void(const std::string& tag, AlertButton pressed)>;

// False (logged) for a dialog with neither title nor message, or with an empty button text.
bool showAlertDialog(std::string title, std::string message, std::string button,
                     std::string iconName, std::string tag, AlertCallback onButton = {});
bool showAlertDialog(std::string title, std::string message, std::string positive,
                     std::string negative, std::string iconName, std::string tag,
                     AlertCallback onButton = {});
bool showAlertDialog(std::string title, std::string message, std::string positive,
                     std::string negative, std::string neutral, std::string iconName,
                     std::string tag, AlertCallback onButton = {});

std::optional<AlertDialog> topAlert();  // the one on screen, if any
std::size_t alertCount();
// Closes the top dialog through that button; false (logged) when none is up or it lacks it.
bool pressAlertButton(AlertButton button);
void resetAlerts();  // for tests: closes every dialog without callbacks

}  // namespace native_dialog
