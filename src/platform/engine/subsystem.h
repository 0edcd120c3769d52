#pragma once
// A piece of the platform that the frame loop drives: input, physics, rendering, the settings
// flush. Each hook runs at its place in Engine::frame().
namespace engine {

class Engine;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void beforeFrame(Engine&) {}         // step 1: input events
  virtual void physicsStep(Engine&, float) {}  // step 2: world step and its reports
  virtual void render(Engine&) {}              // step 4, before the GUI pass
  virtual void sceneChanging(Engine&) {}       // step 5, before the old scene goes
  virtual void endOfFrame(Engine&) {}          // step 5, last
};

}  // namespace engine
