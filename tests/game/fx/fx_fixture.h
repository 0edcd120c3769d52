#pragma once
// The game's types on a headless engine with the UI installed, objects built in code, and the
// process-wide state of the cosmetic and debug behaviours put back between tests.
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/ui/install.h"
#include "support/game_fixture.h"

namespace fx_test {

class FxFixture : public testing_support::GameFixture {
 public:
  FxFixture();
  ~FxFixture() override;

  engine::SceneObject& make(const std::string& name, engine::SceneObject* parent = nullptr) {
    return engine->createObject(name, parent);
  }
  void seconds(double s, double fps = 60.0) { frames(int(s * fps + 0.5), 1.0 / fps); }
  void setTimeScale(float s) { engine->setTimeScale(s); }
  // A new process on the same store, with its UI.
  void restart() {
    uiRuntime.reset();
    restartProcess();
    uiRuntime = ui::installUi(nullptr, *engine);
  }

  std::unique_ptr<ui::UiRuntime> uiRuntime;
};

// True when a and b turn things the same way (q and -q are one rotation).
bool sameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-4f);

}  // namespace fx_test
