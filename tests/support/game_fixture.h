#pragma once
// The engine with the game's own scenes, prefabs and component classes, an in-memory settings
// store and fresh ads, consent and toast stand-ins.
#include "support/engine_fixture.h"

#include "platform/engine/settings_store.h"

namespace testing_support {

class GameFixture : public EngineFixture {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Loads the start scene as a launch does.
  void launch();
  // A store whose player accepted the terms at an earlier launch: the gate passes at once.
  void termsAcceptedEarlier();
  const std::string& activeScene() { return engine->scenes().activeName(); }
  // A new process on the same stored settings: engine and stand-ins anew, the store kept.
  void restartProcess();

  engine::SettingsStore store;
};

}  // namespace testing_support
