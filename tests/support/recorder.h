#pragma once
// A behaviour that writes every hook it gets into one shared journal, "label:hook".
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace testing_support {

std::vector<std::string>& journal();

class Recorder : public engine::Behaviour {
 public:
  Recorder() = default;
  explicit Recorder(std::string l) : label(std::move(l)) {}

  std::string label = "r";
  float value = 0.f;
  int count = 0;
  std::string text;
  engine::Ref<engine::SceneObject> other;
  engine::Ref<Recorder> peer;
  engine::Event onPing;
  // Test hooks: run inside the named hook.
  std::function<void(Recorder&)> atStart, atFrame, atCreated;

  void onCreated() override {
    note("created");
    if (atCreated) atCreated(*this);
  }
  void onEnabled() override { note("enabled"); }
  void onStart() override {
    note("start");
    if (atStart) atStart(*this);
  }
  void onFrame() override {
    note("frame");
    if (atFrame) atFrame(*this);
  }
  void onPhysicsStep() override { note("physics"); }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }

  void Ping() {
    note("Ping");
    onPing.invoke();
  }
  void SetValue(float v) {
    value = v;
    note("SetValue");
  }
  void Add(int n) {
    count += n;
    note("Add");
  }
  void Say(std::string s) {
    text = std::move(s);
    note("Say");
  }

  void note(const std::string& hook) { journal().push_back(label + ":" + hook); }
  static void describe();
};

// Journal entries of one hook kind only, e.g. only "start" entries.
std::vector<std::string> journalOf(const std::string& hook);
// Journal without per-frame noise (frame and physics entries).
std::vector<std::string> journalWithoutSteps();

}  // namespace testing_support
