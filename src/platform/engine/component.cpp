/*
 * Forwards requests from behaviours to the engine that runs their object, which keeps the delayed
 * calls and routines and finds them again by owner. Switching a behaviour sets its flag first,
 * because the engine decides from that flag which hook to run.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace engine {

std::string_view Component::typeName() const {
  return type_ ? std::string_view(type_->name) : "?";
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  object().engine().behaviourSwitched(*this);
}

bool Behaviour::activeAndEnabled() const {
  return enabled_ && object().shownInScene() && !destroyPending();
}

void Behaviour::invoke(std::string_view operation, float seconds) {
  object().engine().scheduleCall(*this, operation, seconds, 0.f);
}

void Behaviour::invokeRepeating(std::string_view operation, float seconds, float interval) {
  // Zero marks a one-shot call in the engine's list, so any interval that is not positive is
  // scheduled as a single call.
  if (interval <= 0.f) {
    invoke(operation, seconds);
    return;
  }
  object().engine().scheduleCall(*this, operation, seconds, interval);
}

void Behaviour::cancelInvoke() {
  object().engine().cancelCalls(*this, "");
}
void Behaviour::cancelInvoke(std::string_view operation) {
  object().engine().cancelCalls(*this, operation);
}
bool Behaviour::isInvoking(std::string_view operation) const {
  return object().engine().hasCall(*this, operation);
}

void Behaviour::startRoutine(Routine routine) {
  object().engine().startRoutine(*this, std::move(routine));
}
void Behaviour::stopAllRoutines() {
  object().engine().stopRoutines(*this);
}

}  // namespace engine
