#pragma once
// The engine: the live scene objects, the frame loop and the clock. One frame, as named steps
// (Engine::frame() calls them in this order; a host loop that owns the frame calls frame()):
//   1. takeInput:      input events and work queued by other threads (the ads SDK)
//   2. stepPhysics:    one 0.02 s step per 0.02 s of game time accumulated
//   3. runBehaviours:  start hooks of new behaviours, frame steps, due delayed calls, routines
//   4. render:         rendering and the immediate-mode GUI pass
//   5. endFrame:       deferred destroys, a requested scene change, subsystems' end of frame
// Destroys and scene changes go last so that no hook of this frame meets a half-removed object.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/time.h"

namespace engine {

class SceneManager;
struct DelayedCall;
struct RoutineEntry;

class Engine {
 public:
  Engine();   // becomes the current engine
  ~Engine();  // tears every object down (disabled and destroyed hooks run)
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  // Objects. A new root joins the current scene; hooks run at once unless a build is under way.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  void destroy(SceneObject& object);           // at the end of the frame, with its children
  void destroy(Component& component);          // at the end of the frame
  void keepAcrossScenes(SceneObject& object);  // its root survives scene changes

  // Lookups over shown objects of the scene, then of the survivors, in hierarchy order. The
  // answers by name, path or tag are kept as those by type are (see lookupVersion()).
  SceneObject* find(std::string_view nameOrPath) const;  // "Name" anywhere, or "/Root/Child"
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // The answer is kept until something changes that could change it (see lookupVersion_):
  // behaviours ask every frame, and a walk of a dressed level with a cast per component is costly.
  template <class T>
  T* findObjectOfType() const {
    TypeLookup& kept = typeLookup(typeSlot<T>());
    if (kept.version == lookupVersion_) return static_cast<T*>(kept.found);
    T* found = nullptr;
    const Component* holder = nullptr;
    forEachShown([&](SceneObject& o) {
      for (auto& c : o.components())
        if (auto* t = componentCast<T>(c.get()); t && !c->destroyPending()) {
          found = t;
          holder = c.get();
          return true;
        }
      return false;
    });
    kept = TypeLookup{lookupVersion_, found, holder, &isA<T>};
    return found;
  }
  const std::vector<std::unique_ptr<SceneObject>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<SceneObject>>& survivorRoots() const { return survivors_; }

  // Building: objects made detached, with hooks held, then adopted in one go (scene and prefab
  // loads use this so that every created hook of a scene runs before its first start).
  std::unique_ptr<SceneObject> makeDetached(std::string name);
  SceneObject& adopt(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr,
                     int siblingIndex = -1);

  // The frame loop. realSeconds is clamped to 0..Time::kMaxRealFrame.
  void frame(double realSeconds);
  const Clock& clock() const { return clock_; }
  // Main-thread CPU seconds of the last frame's steps, when measured (benchmarks turn it on).
  struct StepTimes {
    double update = 0.0;  // input, behaviours, the engine's own end of frame
    double physics = 0.0;
    double render = 0.0;  // subsystems' render and end of frame (the 2D layer, presenting)
  };
  void measureSteps(bool on) { measureSteps_ = on; }
  const StepTimes& lastStepTimes() const { return stepTimes_; }
  void setTimeScale(float scale);
  void requestQuit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  bool inFrameHooks() const { return inFrameHooks_; }  // steps 1 to 4 of a frame are running
  int exitCode() const { return exitCode_; }

  SceneManager& scenes() { return *scenes_; }
  void addSubsystem(Subsystem* s);
  void removeSubsystem(Subsystem* s);
  const std::vector<Subsystem*>& subsystems() const { return subsystems_; }

  std::size_t behaviourCount() const;  // live behaviours (for tests and benchmarks)
  // Changes whenever an object joins or leaves the hierarchy, moves in it or is renamed: a
  // lookup by name may keep its answer while this stays the same.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  void physicsStepOnce();  // one step of step 2, outside a frame (tests and benchmarks)

 private:
  friend class Behaviour;
  friend class SceneObject;
  friend class SceneManager;

  // For behaviours, scene objects and the scene manager.
  void scheduleCall(Behaviour& owner, std::string_view operation, float delay, float interval);
  void cancelCalls(const Behaviour& owner, std::string_view operation);  // "" = all
  bool hasCall(const Behaviour& owner, std::string_view operation) const;
  void startRoutine(Behaviour& owner, Routine routine);
  void stopRoutines(const Behaviour& owner);
  void objectShownChanged(SceneObject& object);
  void behaviourSwitched(Behaviour& b);
  void componentAttached(Component& c);
  void reparent(SceneObject& object, SceneObject* newParent, int siblingIndex);
  void replaceScene(std::vector<std::unique_ptr<SceneObject>> roots);  // end of frame only

  // The steps of frame().
  void advanceClock(double realSeconds);
  void takeInput();
  void stepPhysics();
  void runBehaviours();
  void render();
  void endFrame();

  // Behaviours whose hook of one kind the engine calls, each list in creation order with null
  // where one was destroyed. A behaviour that turns out not to have the hook (its class left the
  // empty default) leaves that list, so a step visits only those that do something in it.
  enum Hook { kFrameHook, kPhysicsHook, kGuiHook, kHookCount };
  struct HookList {
    std::vector<Behaviour*> list;
    bool holes = false;
  };
  template <class F>
  void forEachStepping(std::vector<Behaviour*>& list, F&& hook);  // switched on, shown, alive
  void runHook(Hook which, void (Behaviour::*hook)());

  template <class F>
  void forEachShown(F&& visit) const;  // stops when visit returns true
  void noteLookupChange() { ++lookupVersion_; }
  // Shown or joined: answers that what is now below `root` could change.
  void forgetLookupsMeeting(SceneObject& root);
  void forgetTypeLookupsOf(const Component& c);
  void forgetLookupsInside(const SceneObject& root);  // hidden or going: answers found below it
  struct TypeLookup {
    std::uint64_t version = 0;  // lookupVersion_ starts above it, so a new slot is stale
    void* found = nullptr;
    const Component* holder = nullptr;  // `found` as a component
    bool (*matches)(const Component&) = nullptr;
  };
  template <class T>
  static bool isA(const Component& c) {
    return componentCast<T>(const_cast<Component*>(&c)) != nullptr;
  }
  static std::size_t nextTypeSlot();
  template <class T>
  static std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
  }
  TypeLookup& typeLookup(std::size_t slot) const;
  struct NameLookup {
    std::string key;
    bool byTag = false;
    std::uint64_t version = 0;
    SceneObject* found = nullptr;
  };
  const NameLookup* keptLookup(std::string_view key, bool byTag) const;
  SceneObject* keepLookup(std::string_view key, bool byTag, SceneObject* found) const;
  SceneObject* findUncached(std::string_view nameOrPath) const;
  void awaken(SceneObject& root);
  void runStarts();
  void runDelayedCalls();
  void runRoutines();
  void processDestroys();
  void teardown(SceneObject& object);
  void teardownRoots(std::vector<std::unique_ptr<SceneObject>>& roots);
  void noteHierarchyChange();  // a version no engine of the process has had; lookups forget
  void bumpHierarchyVersion();
  void teardownComponent(Component& c);
  void detachAndFree(SceneObject& object);
  void compactBehaviours();

  Clock clock_;
  bool quitRequested_ = false;
  bool inFrameHooks_ = false;
  int exitCode_ = 0;
  int holdHooks_ = 0;
  std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
  std::vector<std::unique_ptr<SceneObject>> survivors_;
  std::vector<Behaviour*> behaviours_;  // creation order; null where one was destroyed
  std::vector<Behaviour*> unstarted_;   // the same order, those whose start has not run
  bool behavioursHaveHoles_ = false;
  HookList hooks_[kHookCount];
  bool measureSteps_ = false;
  StepTimes stepTimes_;
  double subsystemsEndSeconds_ = 0.0;  // of the frame being measured
  std::vector<Ref<SceneObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  // Room for the lists a round of destroys works through, kept so that a frame destroying a
  // coin allocates nothing.
  std::vector<Ref<SceneObject>> destroyingObjects_;
  std::vector<Ref<Component>> destroyingComponents_;
  std::vector<DelayedCall> calls_;
  std::uint64_t nextCallSeq_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  // Kept lookups hold while this stays the same. It changes whenever an object of the live
  // scene moves, is renamed or retagged; an object shown, hidden, made or destroyed, or a
  // component added or destroyed, forgets only the answers it could change.
  std::uint64_t lookupVersion_ = 1;
  mutable std::vector<TypeLookup> typeLookups_;
  mutable std::array<NameLookup, 16> nameLookups_;  // more than a level asks for in a frame
  mutable std::size_t nextNameLookup_ = 0;
  std::vector<RoutineEntry> routines_;
  Routine::Handle runningRoutine_;  // the routine being resumed, if any
  bool runningRoutineStopped_ = false;
  std::vector<Subsystem*> subsystems_;
  std::unique_ptr<SceneManager> scenes_;
};

template <class F>
void Engine::forEachShown(F&& visit) const {
  auto walk = [&](auto& self, SceneObject& o) -> bool {
    if (!o.shownInScene() || o.destroyPending()) return false;
    if (visit(o)) return true;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (self(self, *o.child(i))) return true;
    return false;
  };
  for (auto& r : sceneRoots_)
    if (walk(walk, *r)) return;
  for (auto& r : survivors_)
    if (walk(walk, *r)) return;
}

// The current engine's lookups, as behaviours use them.
inline SceneObject* find(std::string_view nameOrPath) {
  return Engine::current().find(nameOrPath);
}
inline SceneObject* findWithTag(std::string_view tag) {
  return Engine::current().findWithTag(tag);
}
template <class T>
T* findObjectOfType() {
  return Engine::current().findObjectOfType<T>();
}
inline void destroy(SceneObject& o) {
  Engine::current().destroy(o);
}
inline void destroy(Component& c) {
  Engine::current().destroy(c);
}

}  // namespace engine
