#pragma once
// Components live on scene objects. Behaviours are components with hooks that the engine calls.
//
// Hook order for one behaviour:
//   onCreated   when its object is first shown in the scene (at once for a shown object)
//   onEnabled   each time it becomes switched on and shown
//   onStart     once, before its first frame step; in a loading scene after every onCreated
//   onFrame     every frame while switched on and shown
//   onPhysicsStep  every 0.02 s physics step while switched on and shown (never before onStart)
//   onTriggerEnter / Stay / Leave, onContactBegin  from the physics world; reach switched-off
//                  behaviours too (not hidden ones)
//   onGui       the immediate-mode GUI pass, while switched on and shown
//   onDisabled  each time it stops being switched on and shown
//   onDestroyed when it is destroyed, at the end of the frame (only if onCreated ran)
// Switching a behaviour off stops its steps; hiding its object also ends its routines.
// Delayed calls run whatever the switch; they end with the behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"

namespace physics {
class Collider;
struct Contact;
}  // namespace physics

namespace engine {

class SceneObject;
struct TypeInfo;

class Component : public Handled {
 public:
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  const TypeInfo* type() const { return type_; }  // null for a class never described
  std::string_view typeName() const;
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool destroyPending_ = false;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);       // the switch; hooks follow at once
  bool activeAndEnabled() const;  // switched on and its object shown in the scene

  // Delayed calls of an operation of this behaviour's class, by name, on game time.
  void invoke(std::string_view operation, float seconds);
  void invokeRepeating(std::string_view operation, float seconds, float interval);
  void cancelInvoke();  // every delayed call of this behaviour
  void cancelInvoke(std::string_view operation);
  bool isInvoking(std::string_view operation) const;

  // Starts a routine on this behaviour: it runs at once up to its first wait.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onStart() {}
  virtual void onFrame();
  virtual void onPhysicsStep();
  virtual void onTriggerEnter(physics::Collider&) {}
  virtual void onTriggerStay(physics::Collider&) {}
  virtual void onTriggerLeave(physics::Collider&) {}
  virtual void onContactBegin(const physics::Contact&) {}
  virtual void onGui();
  virtual void onDisabled() {}
  virtual void onDestroyed() {}

 private:
  friend class Engine;
  friend class SceneObject;
  bool enabled_ = true;
  bool created_ = false;  // onCreated ran
  bool live_ = false;     // onEnabled ran and onDisabled has not yet
  bool started_ = false;
  unsigned char defaultHooks_ = 0;  // bit i: the default of the engine's hook list i ran
  std::size_t slot_ = 0;            // its place in the engine's list of behaviours, once created
  std::size_t hookSlots_[3] = {};   // and in each of its hook lists while it is there
};

// dynamic_cast<T*>(c), for lookups that ask it of every component they pass: the answer for each
// class of component is kept by the address of its type_info, so a miss costs a compare rather
// than the runtime's walk over the class tree with a string compare per step. Only the very
// same type_info object reuses an answer; any other falls back to the cast.
template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (!c) return nullptr;
    struct Kept {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    thread_local Kept kept[32];
    const std::type_info& dynamicType = typeid(*c);
    Kept& k = kept[(reinterpret_cast<std::uintptr_t>(&dynamicType) >> 4) & 31];
    if (k.type != &dynamicType) k = Kept{&dynamicType, dynamic_cast<T*>(c) != nullptr};
    return k.is ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace engine
