#pragma once
// A level as the game runs it headless, for benchmarks: an in-memory store, physics, the UI's
// pointers and, when asked, the autopilot.
#include <memory>
#include <string>

#include "autopilot/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/install.h"

struct HeadlessLevel {
  engine::SettingsStore store;
  engine::Engine e;
  physics::PhysicsWorld world;
  std::unique_ptr<ui::UiRuntime> ui;
  autopilot::Autopilot bot;
  bool ok = false;

  // `prepare`, when given, sets up the store before the scene starts.
  HeadlessLevel(const std::string& scene, bool withBot,
                void (*prepare)(engine::SettingsStore&) = nullptr) {
    engine::setCurrentSettings(&store);
    if (prepare) prepare(store);
    e.addSubsystem(&world);
    ui = ui::installUi(nullptr, e);
    if (withBot) e.addSubsystem(&bot);
    std::string error;
    ok = e.scenes().loadBuildList(&error) && e.scenes().loadNow(scene, &error);
    if (!ok) engine::log(error);
  }
  ~HeadlessLevel() {
    e.removeSubsystem(&bot);
    ui.reset();
    e.removeSubsystem(&world);
    engine::setCurrentSettings(nullptr);
  }
};
