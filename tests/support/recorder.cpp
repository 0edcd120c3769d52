/*
 * Keeps one journal shared by every Recorder, so entries from different recorders stay in the
 * order their hooks ran, and filters it into copies.
 */
#include "support/recorder.h"

namespace testing_support {

// Built on the first call and handed out by reference, so a caller can also empty it between
// tests.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

void Recorder::describe() {
  engine::describeType<Recorder>("Recorder")
      .field("label", &Recorder::label)
      .field("value", &Recorder::value)
      .field("count", &Recorder::count)
      .field("text", &Recorder::text)
      .field("offset", &Recorder::offset)
      .field("weights", &Recorder::weights)
      .field("other", &Recorder::other)
      .field("peer", &Recorder::peer)
      .field("onPing", &Recorder::onPing)
      .op("Ping", &Recorder::Ping)
      .op("SetValue", &Recorder::SetValue)
      .op("Add", &Recorder::Add)
      .op("Say", &Recorder::Say);
}

// Matches the whole hook name after the colon: "start" finds "r:start" but not "r:restart". The
// size check keeps the colon's index from going below zero.
std::vector<std::string> journalOf(const std::string& hook) {
  std::vector<std::string> out;
  for (auto& e : journal())
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
        e[e.size() - hook.size() - 1] == ':')
      out.push_back(e);
  return out;
}

std::vector<std::string> journalWithoutSteps() {
  std::vector<std::string> out;
  for (auto& e : journal())
    if (e.find(":frame") == std::string::npos && e.find(":physics") == std::string::npos)
      out.push_back(e);
  return out;
}

}  // namespace testing_support
