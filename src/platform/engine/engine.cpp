/*
 * Runs the game frame by frame: clock, input, fixed physics steps, behaviour hooks, delayed calls,
 * routines, rendering, then destroys and scene changes. Objects are owned by trees under the
 * scene's roots or the survivors; awaken() brings behaviours in line with their shown and switched
 * state and enters them in the lists that the passes walk. Hooks may create or destroy objects
 * while a pass runs, so new entries join at the end, torn-down ones become null, and destroyed
 * objects are freed only at the end of the frame. Kept lookups are dropped by version or one by
 * one when the hierarchy changes.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <ctime>

#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"
#include "platform/engine/scene_manager.h"

namespace engine {

// A call by name waiting for its game time. Cancelling only sets the mark; runDelayedCalls erases
// marked entries after its pass.
struct DelayedCall {
  Ref<Behaviour> owner;
  const OperationInfo* operation;
  double due;
  float interval;  // 0: once
  // Rises with each scheduling: it settles ties in due time and keeps calls made during a pass out
  // of that pass.
  std::uint64_t seq;
  bool cancelled = false;
};

// Owns the coroutine frame through its handle. An empty handle means the routine has ended or was
// stopped, and runRoutines erases the entry after its pass.
struct RoutineEntry {
  Ref<Behaviour> owner;
  Routine::Handle handle;
};

namespace {
Engine* gCurrent = nullptr;
constexpr int kMaxStepsPerFrame = 64;
constexpr int kMaxCallsPerFrame = 10000;

// CPU time of this thread rather than wall time, so waiting, such as for the display, does not
// count as work.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Parent before children. The child count is read again each turn, so children that f appends are
// visited too.
template <class F>
void forSubtree(SceneObject& o, F&& f) {
  f(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) forSubtree(*o.child(i), f);
}
}  // namespace

// A new engine is the current one at once, since the Time functions and routine clocks reach it
// through gCurrent. The reserved room saves the lists from reallocating while they are small.
Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
  gCurrent = this;
  noteHierarchyChange();
  mainQueue().restartClock();
  behaviours_.reserve(1024);
  unstarted_.reserve(1024);
  for (HookList& h : hooks_) h.list.reserve(1024);
  calls_.reserve(64);
  routines_.reserve(64);
}

Engine::~Engine() {
  ++holdHooks_;  // what the last hooks make is freed without hooks of its own
  teardownRoots(sceneRoots_);
  teardownRoots(survivors_);
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  scenes_.reset();
  if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() {
  assert(gCurrent && "no engine: create an engine::Engine first");
  return *gCurrent;
}
Engine* Engine::currentOrNull() {
  return gCurrent;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::frame(double realSeconds) {
  // With several engines alive, the one being stepped must be the one that Time and the routine
  // clocks read.
  gCurrent = this;
  const double t0 = measureSteps_ ? threadCpuSeconds() : 0.0;
  advanceClock(realSeconds);
  takeInput();
  const double t1 = measureSteps_ ? threadCpuSeconds() : 0.0;
  stepPhysics();
  const double t2 = measureSteps_ ? threadCpuSeconds() : 0.0;
  runBehaviours();
  const double t3 = measureSteps_ ? threadCpuSeconds() : 0.0;
  render();
  const double t4 = measureSteps_ ? threadCpuSeconds() : 0.0;
  endFrame();
  // The shares are behaviours, physics and render. With 1 ms of input, 3 of behaviours and 2 at
  // the end, 1.5 of those in subsystems, the first share is 1 + 3 + 2 - 1.5 = 4.5 ms.
  if (measureSteps_) {
    const double t5 = threadCpuSeconds();
    // The subsystems' end of frame draws the 2D layer and presents: the render's share.
    stepTimes_ = StepTimes{(t1 - t0) + (t3 - t2) + (t5 - t4) - subsystemsEndSeconds_, t2 - t1,
                           (t4 - t3) + subsystemsEndSeconds_};
  }
}

void Engine::advanceClock(double realSeconds) {
  // A negative time counts as none and a long stall as kMaxRealFrame, so the clocks may fall
  // behind the wall clock but do not run back.
  const double real = std::clamp(realSeconds, 0.0, Time::kMaxRealFrame);
  ++clock_.frame;
  clock_.unscaledDelta = static_cast<float>(real);
  clock_.unscaledSeconds = real;
  clock_.unscaledTime += real;
  // Game time scales, real time does not: 0.016 s at scale 0.5 adds 0.008 to time and 0.016 to
  // unscaledTime.
  clock_.delta = static_cast<float>(real * clock_.timeScale);
  clock_.time += clock_.delta;
}

// 1. Input events, then work that other threads handed to the main loop.
void Engine::takeInput() {
  inFrameHooks_ = true;
  for (Subsystem* s : subsystems_) s->beforeFrame(*this);
  mainQueue().runDue(clock_.unscaledTime);
}

// 2. Physics steps on the fixed 0.02 s step.
void Engine::stepPhysics() {
  clock_.accumulator += clock_.delta;
  int steps = 0;
  // The remainder carries over: a delta of 0.05 makes two steps and leaves 0.01. The 1e-9 lets a
  // sum that rounding left just short of 0.02 still count as a step.
  while (clock_.accumulator >= Time::kPhysicsStepSeconds - 1e-9) {
    clock_.accumulator -= Time::kPhysicsStepSeconds;
    // At most 64 steps run, 1.28 s of physics; a 65th one due clears the backlog instead.
    if (++steps > kMaxStepsPerFrame) {
      clock_.accumulator = 0.0;  // a slow machine drops physics time rather than spiral
      break;
    }
    physicsStepOnce();
  }
}

void Engine::physicsStepOnce() {
  clock_.inPhysicsStep = true;
  const float savedDelta = clock_.delta;
  // Time::delta() reads the fixed step inside the hooks; the frame's own delta is put back
  // afterwards for onFrame.
  clock_.delta = Time::kPhysicsStep;
  runHook(kPhysicsHook, &Behaviour::onPhysicsStep);
  for (Subsystem* s : subsystems_) s->physicsStep(*this, Time::kPhysicsStep);
  clock_.physicsTime += Time::kPhysicsStepSeconds;
  clock_.delta = savedDelta;
  clock_.inPhysicsStep = false;
}

// 3. Starts of new behaviours, frame steps, delayed calls, routines.
void Engine::runBehaviours() {
  runStarts();
  runHook(kFrameHook, &Behaviour::onFrame);
  runDelayedCalls();
  runRoutines();
}

// 4. Rendering, then the immediate-mode GUI pass.
void Engine::render() {
  for (Subsystem* s : subsystems_) s->render(*this);
  runHook(kGuiHook, &Behaviour::onGui);
}

// 5. Destroys, then a scene change, then the subsystems' end of frame (the settings flush).
void Engine::endFrame() {
  inFrameHooks_ = false;
  processDestroys();
  scenes_->advanceLoads();
  scenes_->applyRequested();
  compactBehaviours();
  const double start = measureSteps_ ? threadCpuSeconds() : 0.0;
  for (Subsystem* s : subsystems_) s->endOfFrame(*this);
  subsystemsEndSeconds_ = measureSteps_ ? threadCpuSeconds() - start : 0.0;
}

// Behaviours made during a pass join the lists at the end and step from the next pass on.
template <class F>
void Engine::forEachStepping(std::vector<Behaviour*>& list, F&& hook) {
  // The count is fixed up front and places are used instead of iterators, since a hook that
  // creates behaviours may make the vector reallocate.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b || !b->live_ || b->destroyPending_) continue;
    hook(*b);
  }
}

// Only those not yet started are visited: a dressed level has thousands that have.
void Engine::runStarts() {
  if (unstarted_.empty()) return;
  const std::size_t n = unstarted_.size();
  for (std::size_t i = 0; i < n && i < unstarted_.size(); ++i) {
    Behaviour* b = unstarted_[i];
    // Those switched off or hidden are passed over but stay in the list, and start in the first
    // pass that finds them live.
    if (!b || !b->live_ || b->destroyPending_ || b->started_) continue;
    b->started_ = true;
    b->onStart();
  }
  std::erase_if(unstarted_, [](Behaviour* b) { return !b || b->started_; });
}

// Runs one hook on the live, started behaviours of its list. A behaviour whose default hook ran is
// taken off the list after the pass and is not entered again, so later passes cost less.
void Engine::runHook(Hook which, void (Behaviour::*hook)()) {
  HookList& hooks = hooks_[which];
  const unsigned bit = 1u << which;
  bool anyDefault = false;
  forEachStepping(hooks.list, [&](Behaviour& b) {
    if (!b.started_) return;
    (b.*hook)();
    anyDefault |= (b.defaultHooks_ & bit) != 0;
  });
  if (anyDefault || hooks.holes) {
    std::erase_if(hooks.list, [bit](Behaviour* b) { return !b || (b->defaultHooks_ & bit); });
    // Erasing shifts the rest, and teardownComponent finds a behaviour by its place, so the places
    // must be written anew.
    for (std::size_t i = 0; i < hooks.list.size(); ++i) hooks.list[i]->hookSlots_[which] = i;
    hooks.holes = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
  return adopt(std::move(o), parent);
}

// Belongs to no list and runs no hooks until adopt() takes it in; the caller owns it.
std::unique_ptr<SceneObject> Engine::makeDetached(std::string name) {
  return std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
}

SceneObject& Engine::adopt(std::unique_ptr<SceneObject> root, SceneObject* parent,
                           int siblingIndex) {
  SceneObject& ref = *root;
  bumpHierarchyVersion();
  root->parent_ = parent;
  auto& list = parent ? parent->children_ : sceneRoots_;
  // A negative index or one past the end appends: with 3 siblings, 3 and 4 both put it last, and 0
  // puts it first.
  if (siblingIndex < 0 || siblingIndex > static_cast<int>(list.size()))
    list.push_back(std::move(root));
  else
    list.insert(list.begin() + siblingIndex, std::move(root));
  ref.refreshShown(parent ? parent->shownInScene_ : true);
  // Under a detached parent the tree stays out of the world, and its hooks silent, until the
  // parent's own tree is adopted.
  bool live = parent ? parent->inWorld_ : true;
  forSubtree(ref, [&](SceneObject& o) { o.inWorld_ = live; });
  if (live) forgetLookupsMeeting(ref);
  if (live && holdHooks_ == 0) awaken(ref);
  return ref;
}

// Moves ownership from wherever the object hangs now, its parent, the scene roots or the
// survivors, to the new place. A root moved this way no longer survives a scene change unless its
// new tree does.
void Engine::reparent(SceneObject& object, SceneObject* newParent, int siblingIndex) {
  std::unique_ptr<SceneObject> self;
  auto takeFrom = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &object; });
    if (it == list.end()) return false;
    self = std::move(*it);
    list.erase(it);
    return true;
  };
  if (object.parent_)
    takeFrom(object.parent_->children_);
  else if (!takeFrom(sceneRoots_))
    takeFrom(survivors_);
  if (!self) return;  // a detached build root: nothing to move
  object.persistent_ = false;
  noteLookupChange();  // the order of what is found changes
  adopt(std::move(self), newParent, siblingIndex);
  objectShownChanged(object);
}

// Marks the whole tree at once, so passes and awaken skip its behaviours from now on; the closing
// hooks and the freeing come in processDestroys. The queued reference reads null if the object is
// freed earlier along with a parent.
void Engine::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  forgetLookupsInside(object);
  forSubtree(object, [](SceneObject& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) c->destroyPending_ = true;
  });
  pendingObjects_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
  if (component.destroyPending_) return;
  for (TypeLookup& t : typeLookups_)
    if (t.holder == &component) t.version = 0;
  component.destroyPending_ = true;
  pendingComponents_.emplace_back(&component);
}

// Survival is per tree: asking it for a child moves its whole root. A root outside the scene list,
// such as a detached one, is left as it is.
void Engine::keepAcrossScenes(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->persistent_) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                         [&](auto& c) { return c.get() == root; });
  if (it == sceneRoots_.end()) return;
  noteHierarchyChange();
  root->persistent_ = true;
  survivors_.push_back(std::move(*it));
  sceneRoots_.erase(it);
}

// A hit may hold null: a search that found nothing is kept as well, until a matching object joins
// or the version moves.
const Engine::NameLookup* Engine::keptLookup(std::string_view key, bool byTag) const {
  for (const NameLookup& k : nameLookups_)
    if (k.version == lookupVersion_ && k.byTag == byTag && k.key == key) return &k;
  return nullptr;
}

SceneObject* Engine::keepLookup(std::string_view key, bool byTag, SceneObject* found) const {
  NameLookup* slot = nullptr;
  // An outdated slot is reused first; when all are current, they are replaced in turn.
  for (NameLookup& k : nameLookups_)
    if (k.version != lookupVersion_) {
      slot = &k;
      break;
    }
  if (!slot) slot = &nameLookups_[nextNameLookup_++ % nameLookups_.size()];
  slot->key.assign(key);
  slot->byTag = byTag;
  slot->version = lookupVersion_;
  slot->found = found;
  return found;
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
  if (const NameLookup* kept = keptLookup(nameOrPath, false)) return kept->found;
  return keepLookup(nameOrPath, false, findUncached(nameOrPath));
}

SceneObject* Engine::findUncached(std::string_view nameOrPath) const {
  if (!nameOrPath.empty() && nameOrPath.front() == '/') {
    std::string_view rest = nameOrPath.substr(1);
    std::size_t slash = rest.find('/');
    std::string_view rootName = rest.substr(0, slash);
    SceneObject* found = nullptr;
    // For "/A/B/C" the root name is A and findChild gets "B/C"; "/A" means the root itself. Roots
    // of the same name are tried in order until one leads to a shown object.
    auto tryRoots = [&](const std::vector<std::unique_ptr<SceneObject>>& roots) {
      for (auto& r : roots) {
        if (r->name() != rootName || r->destroyPending()) continue;
        SceneObject* o =
            slash == std::string_view::npos ? r.get() : r->findChild(rest.substr(slash + 1));
        if (o && o->shownInScene()) {
          found = o;
          return true;
        }
      }
      return false;
    };
    if (!tryRoots(sceneRoots_)) tryRoots(survivors_);
    return found;
  }
  SceneObject* found = nullptr;
  forEachShown([&](SceneObject& o) {
    if (o.name() != nameOrPath) return false;
    found = &o;
    return true;
  });
  return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  if (const NameLookup* kept = keptLookup(tag, true)) return kept->found;
  SceneObject* found = nullptr;
  forEachShown([&](SceneObject& o) {
    if (o.tag() != tag) return false;
    found = &o;
    return true;
  });
  return keepLookup(tag, true, found);
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachShown([&](SceneObject& o) {
    if (o.tag() == tag) out.push_back(&o);
    return false;
  });
  return out;
}

std::size_t Engine::behaviourCount() const {
  return static_cast<std::size_t>(
      std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

// ---------------------------------------------------------------------------------------------
// Hooks

void Engine::componentAttached(Component& c) {
  SceneObject& o = c.object();
  if (o.inWorld_) forgetTypeLookupsOf(c);  // a build's detached objects join in one go, later
  if (o.inWorld_ && holdHooks_ == 0) awaken(o);
}

void Engine::behaviourSwitched(Behaviour& b) {
  if (b.object().inWorld_ && holdHooks_ == 0) awaken(b.object());
}

// An object coming into view may be an earlier answer to a lookup it matches, so those go. One
// going out of view can only spoil lookups that found something inside it.
void Engine::objectShownChanged(SceneObject& object) {
  if (object.inWorld_ && object.shownInScene_)
    forgetLookupsMeeting(object);
  else if (object.inWorld_)
    forgetLookupsInside(object);
  if (object.inWorld_ && holdHooks_ == 0) awaken(object);
}

// Brings every behaviour below `root` in line with its switch and shown state: created once when
// first shown, enabled / disabled as they change. Hierarchy order; each behaviour's created hook
// runs just before its enabled hook.
void Engine::awaken(SceneObject& root) {
  forSubtree(root, [&](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
      if (!b || b->destroyPending_) continue;
      bool shown = o.shownInScene_ && !o.destroyPending_;
      if (shown && !b->created_) {
        // Set before the hook: adding a component in onCreated awakens this object again, which
        // must not create the behaviour twice.
        b->created_ = true;
        b->slot_ = behaviours_.size();
        behaviours_.push_back(b);
        unstarted_.push_back(b);
        static_assert(sizeof(b->hookSlots_) / sizeof(b->hookSlots_[0]) == kHookCount);
        // It joins each hook list whatever its class overrides; runHook takes it off those where
        // the default ran.
        for (int h = 0; h < kHookCount; ++h) {
          b->hookSlots_[h] = hooks_[h].list.size();
          hooks_[h].list.push_back(b);
        }
        b->onCreated();
        if (b->destroyPending_ || o.destroyPending_) continue;
      }
      // Worked out afresh, since onCreated may have switched the behaviour off or hidden its
      // object.
      bool want = b->created_ && b->enabled_ && o.shownInScene_ && !o.destroyPending_;
      if (want && !b->live_) {
        b->live_ = true;
        b->onEnabled();
      } else if (!want && b->live_) {
        b->live_ = false;
        b->onDisabled();
      }
      if (!o.shownInScene_) stopRoutines(*b);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Engine::scheduleCall(Behaviour& owner, std::string_view operation, float delay,
                          float interval) {
  const OperationInfo* op = owner.type() ? owner.type()->findOperation(operation) : nullptr;
  if (!op) {
    log("Invoke: " + std::string(owner.typeName()) + " on " + owner.object().path() +
        " has no operation named " + std::string(operation));
    return;
  }
  if (op->arg != ArgKind::None) {
    log("Invoke: " + std::string(operation) + " of " + std::string(owner.typeName()) +
        " takes an argument and cannot be called later by name");
    return;
  }
  calls_.push_back(DelayedCall{Ref<Behaviour>(&owner), op, clock_.time + std::max(0.f, delay),
                               std::max(0.f, interval), nextCallSeq_++});
}

void Engine::cancelCalls(const Behaviour& owner, std::string_view operation) {
  for (DelayedCall& c : calls_)
    if (c.owner.get() == &owner && (operation.empty() || c.operation->name == operation))
      c.cancelled = true;
}

bool Engine::hasCall(const Behaviour& owner, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.cancelled && c.owner.get() == &owner &&
           (operation.empty() || c.operation->name == operation);
  });
}

void Engine::runDelayedCalls() {
  // Calls scheduled while this pass runs wait for the next frame, so a call that schedules
  // itself with no delay cannot spin.
  const std::uint64_t seqLimit = nextCallSeq_;
  int fired = 0;
  for (;;) {
    DelayedCall* next = nullptr;
    // The earliest due goes first, and of equal times the one scheduled first: of (2.0, seq 7),
    // (1.5, seq 9) and (1.5, seq 8) the last runs first. The search starts over after each call,
    // as that call may have cancelled others or moved the vector's storage.
    for (DelayedCall& c : calls_) {
      if (c.cancelled || c.seq >= seqLimit || c.due > clock_.time) continue;
      if (!next || c.due < next->due || (c.due == next->due && c.seq < next->seq)) next = &c;
    }
    if (!next) break;
    if (++fired > kMaxCallsPerFrame) {
      log("Delayed calls: more than " + std::to_string(kMaxCallsPerFrame) +
          " due in one frame; the rest wait for the next frame");
      break;
    }
    Behaviour* owner = next->owner.get();
    const OperationInfo* op = next->operation;
    if (!owner || owner->destroyPending_) {
      next->cancelled = true;
      continue;
    }
    if (next->interval > 0.f) {
      // Counted from the time it was due, not from now, so the beat does not drift: with an
      // interval of 0.5, a call due at 2.0 and run at 2.01 is next due at 2.5. The new seq is not
      // below seqLimit, so it fires at most once a pass.
      next->due += next->interval;
      next->seq = nextCallSeq_++;  // fires again on a later pass
    } else {
      next->cancelled = true;
    }
    op->call(*owner, Value{});  // may push to calls_: `next` is not used after this
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });
}

// ---------------------------------------------------------------------------------------------
// Routines

namespace detail {
// These three read the same clocks that runRoutines compares waits with; the two sides must stay
// matched.
double routineGameTime() {
  return Engine::current().clock().time;
}
double routineRealTime() {
  return Engine::current().clock().unscaledTime;
}
std::uint64_t routineFrame() {
  return Engine::current().clock().frame;
}
}  // namespace detail

void Engine::startRoutine(Behaviour& owner, Routine routine) {
  // From here this function owns the coroutine frame and must destroy it on each way out or hand
  // it to routines_.
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!owner.object().shownInScene() || owner.destroyPending_) {
    log("Routine: cannot start on " + owner.object().path() + ": the object is hidden");
    h.destroy();
    return;
  }
  h.resume();  // up to its first wait
  if (h.done()) {
    h.destroy();
    return;
  }
  routines_.push_back(RoutineEntry{Ref<Behaviour>(&owner), h});
}

void Engine::stopRoutines(const Behaviour& owner) {
  for (RoutineEntry& e : routines_)
    if (e.handle && e.owner.get() == &owner) {
      // The entry is emptied before the frame is destroyed, since destructors of the routine's
      // locals may come back here.
      auto h = std::exchange(e.handle, {});
      // A routine that hides its own object is still mid-step: it is freed once it yields.
      if (h == runningRoutine_) {
        runningRoutineStopped_ = true;
      } else {
        h.destroy();
      }
    }
}

void Engine::runRoutines() {
  // Routines started during this pass have already run to their first wait; they are looked at
  // from the next frame on.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.handle) continue;
    Behaviour* owner = e.owner.get();
    // A hidden or destroyed owner ends the routine, whereas one merely switched off does not.
    if (!owner || owner->destroyPending_ || !owner->object().shownInScene()) {
      auto h = std::exchange(e.handle, {});
      h.destroy();
      continue;
    }
    RoutineWait& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
        ready = true;
        break;
      case RoutineWait::Kind::GameTime:
        ready = clock_.time >= w.until;
        break;
      case RoutineWait::Kind::RealTime:
        ready = clock_.unscaledTime >= w.until;
        break;
      case RoutineWait::Kind::Frame:
        // Strictly greater: a wait recorded in frame 10 ends in frame 11 at the earliest, even if
        // this pass has yet to run in frame 10.
        ready = clock_.frame > w.frame;
        break;
      case RoutineWait::Kind::Until:
        ready = !w.condition || w.condition();
        break;
    }
    if (!ready) continue;
    Routine::Handle h = e.handle;
    runningRoutine_ = h;
    h.resume();  // may start routines (push_back): `e` is re-read below
    runningRoutine_ = {};
    if (h.done() || std::exchange(runningRoutineStopped_, false)) {
      if (routines_[i].handle == h) routines_[i].handle = {};
      h.destroy();
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// ---------------------------------------------------------------------------------------------
// End of frame

void Engine::teardownComponent(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->live_) {
      b->live_ = false;
      b->onDisabled();
    }
    stopRoutines(*b);
    cancelCalls(*b, "");
    if (b->created_) {
      b->created_ = false;  // once: a parent destroyed in the same frame walks it again
      b->onDestroyed();
    }
    // By its place, not a search: a scene's teardown would search once per behaviour.
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
      // Nulled rather than erased, so the places kept by the others stay right until
      // compactBehaviours.
      behaviours_[b->slot_] = nullptr;
      behavioursHaveHoles_ = true;
    }
    if (!b->started_)
      std::replace(unstarted_.begin(), unstarted_.end(), b, static_cast<Behaviour*>(nullptr));
    for (int h = 0; h < kHookCount; ++h) {
      std::vector<Behaviour*>& list = hooks_[h].list;
      const std::size_t at = b->hookSlots_[h];
      if (at >= list.size() || list[at] != b) continue;  // its default ran: it left this list
      list[at] = nullptr;
      hooks_[h].holes = true;
    }
  }
}

void Engine::teardown(SceneObject& object) {
  forSubtree(object, [&](SceneObject& o) {
    o.destroyPending_ = true;
    noteLookupChange();  // the hooks below may look up, and must not meet what goes
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      o.components_[i]->destroyPending_ = true;
      teardownComponent(*o.components_[i]);
    }
  });
}

// Hooks of the torn-down objects may make new roots; those go too. The last round holds hooks so
// that nothing made then is left with live behaviours.
void Engine::bumpHierarchyVersion() {
  // One counter serves the whole process, so no two engines or moments share a version; adding 1
  // keeps 0 out of use.
  static std::atomic<std::uint64_t> versions{0};
  hierarchyVersion_ = versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Engine::noteHierarchyChange() {
  bumpHierarchyVersion();
  noteLookupChange();
}

void Engine::forgetTypeLookupsOf(const Component& c) {
  for (TypeLookup& t : typeLookups_)
    if (t.version == lookupVersion_ && t.matches(c)) t.version = 0;
}

// Lookups that found nothing stay, as taking objects away cannot turn a miss into a hit.
void Engine::forgetLookupsInside(const SceneObject& root) {
  auto inside = [&](const SceneObject* o) {
    for (; o; o = o->parent())
      if (o == &root) return true;
    return false;
  };
  for (TypeLookup& t : typeLookups_)
    if (t.version == lookupVersion_ && t.holder && inside(&t.holder->object())) t.version = 0;
  for (NameLookup& k : nameLookups_)
    if (k.version == lookupVersion_ && k.found && inside(k.found)) k.version = 0;
}

// A path may now lead through the new objects, so lookups by path always go.
void Engine::forgetLookupsMeeting(SceneObject& joined) {
  forSubtree(joined, [&](SceneObject& o) {
    // Hits go as well as misses, since a newcomer may come before the old answer in the walk.
    for (NameLookup& k : nameLookups_)
      if (k.version == lookupVersion_ &&
          (k.byTag ? k.key == o.tag() : k.key == o.name() || k.key.starts_with('/')))
        k.version = 0;
    for (auto& c : o.components_) forgetTypeLookupsOf(*c);
  });
}

std::size_t Engine::nextTypeSlot() {
  static std::atomic<std::size_t> slots{0};
  return slots.fetch_add(1, std::memory_order_relaxed);
}

Engine::TypeLookup& Engine::typeLookup(std::size_t slot) const {
  if (slot >= typeLookups_.size()) typeLookups_.resize(slot + 1);
  return typeLookups_[slot];
}

// Rounds 0 to 3 let objects made by the closing hooks come alive, to be torn down in the next
// round; round 4 runs with awakening held, and what it still leaves is freed by the last clear.
void Engine::teardownRoots(std::vector<std::unique_ptr<SceneObject>>& roots) {
  noteHierarchyChange();
  constexpr int kRounds = 4;
  for (int round = 0; round <= kRounds && !roots.empty(); ++round) {
    // Emptied before the hooks run, so that roots they make land in a list that is not being
    // walked.
    auto doomed = std::move(roots);
    roots.clear();
    if (round == kRounds) ++holdHooks_;
    for (auto& r : doomed) teardown(*r);
    if (round == kRounds) --holdHooks_;
  }
  roots.clear();
}

void Engine::detachAndFree(SceneObject& object) {
  bumpHierarchyVersion();  // lookups forgot it when it was destroyed
  auto eraseFrom = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &object; });
    if (it == list.end()) return false;
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    list.erase(it);
    return true;
  };
  if (object.parent_)
    eraseFrom(object.parent_->children_);
  else if (!eraseFrom(sceneRoots_))
    eraseFrom(survivors_);
}

// What is still pending after 8 rounds waits for the next frame, so hooks that keep destroying
// cannot hang this one.
void Engine::processDestroys() {
  // Hooks of a destroyed behaviour may destroy more; keep going until nothing is pending.
  for (int round = 0; round < 8 && (!pendingObjects_.empty() || !pendingComponents_.empty());
       ++round) {
    // Swapped with kept room: what the hooks destroy meanwhile lands in the emptied lists.
    std::vector<Ref<SceneObject>> objects = std::move(destroyingObjects_);
    std::vector<Ref<Component>> components = std::move(destroyingComponents_);
    objects.clear();
    components.clear();
    objects.swap(pendingObjects_);
    components.swap(pendingComponents_);
    for (Ref<Component>& r : components) {
      Component* c = r.get();
      if (!c) continue;
      teardownComponent(*c);
      auto& list = c->object().components_;
      std::unique_ptr<Component> doomed;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        doomed = std::move(*it);
        list.erase(it);
      }
    }
    // All these objects run their closing hooks before the first is freed, so the hooks can still
    // reach the others. A child already freed with its parent reads as null in the second loop.
    for (Ref<SceneObject>& r : objects)
      if (SceneObject* o = r.get()) teardown(*o);
    for (Ref<SceneObject>& r : objects)
      if (SceneObject* o = r.get()) detachAndFree(*o);
    objects.clear();
    components.clear();
    if (destroyingObjects_.capacity() < objects.capacity()) destroyingObjects_.swap(objects);
    if (destroyingComponents_.capacity() < components.capacity())
      destroyingComponents_.swap(components);
  }
  pendingObjects_.reserve(16);
  pendingComponents_.reserve(16);
}

void Engine::compactBehaviours() {
  if (!behavioursHaveHoles_) return;
  std::erase(behaviours_, nullptr);
  // [A, null, B] has become [A, B], so B's place goes from 2 to 1.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
  behavioursHaveHoles_ = false;
}

void Engine::replaceScene(std::vector<std::unique_ptr<SceneObject>> roots) {
  // The subsystems hear of the change while the old scene still stands.
  for (Subsystem* s : subsystems_) s->sceneChanging(*this);
  // A new scene starts on a fresh physics schedule: time left unstepped by the old one would
  // shift where its steps fall among the frames, and with it what the first frames see.
  clock_.accumulator = 0.0;
  noteHierarchyChange();
  teardownRoots(sceneRoots_);
  compactBehaviours();
  // Created and enabled hooks of the whole scene, in hierarchy order, then every start. A hook
  // may move its root to the survivors, so the walk goes over the new roots, not the list.
  std::vector<Ref<SceneObject>> fresh;
  fresh.reserve(roots.size());
  ++holdHooks_;
  for (auto& r : roots) {
    r->parent_ = nullptr;
    r->refreshShown(true);
    forSubtree(*r, [](SceneObject& o) { o.inWorld_ = true; });
    fresh.emplace_back(r.get());
    sceneRoots_.push_back(std::move(r));
  }
  noteHierarchyChange();
  --holdHooks_;
  for (Ref<SceneObject>& r : fresh)
    if (SceneObject* o = r.get()) awaken(*o);
  runStarts();
}

void Engine::setTimeScale(float scale) {
  // Zero stops game time, and a negative scale counts as zero, so time does not run back.
  clock_.timeScale = std::max(0.f, scale);
}

// Only leaves a note for whoever drives the loop; a frame under way still runs to its end.
void Engine::requestQuit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void Engine::addSubsystem(Subsystem* s) {
  // Adding one twice changes nothing, and the order of adding is the order of the calls. The
  // pointer is not owned, so a subsystem must be removed before it dies.
  if (std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end())
    subsystems_.push_back(s);
}

void Engine::removeSubsystem(Subsystem* s) {
  std::erase(subsystems_, s);
}

// ---------------------------------------------------------------------------------------------
// The clock as behaviours read it

namespace Time {
// Inside a physics step this is the fixed 0.02 s, as physicsStepOnce swaps it in.
float delta() {
  return Engine::current().clock().delta;
}
float unscaledDelta() {
  return Engine::current().clock().unscaledDelta;
}
double time() {
  return Engine::current().clock().time;
}
double unscaledTime() {
  return Engine::current().clock().unscaledTime;
}
double physicsTime() {
  return Engine::current().clock().physicsTime;
}
float timeScale() {
  return Engine::current().clock().timeScale;
}
void setTimeScale(float scale) {
  Engine::current().setTimeScale(scale);
}
std::uint64_t frameCount() {
  return Engine::current().clock().frame;
}
}  // namespace Time

}  // namespace engine
