/*
 * Passes the enable and disable callbacks on to two events, both registered as fields so that
 * scene data can bind them.
 */
#include "fx/invoke_events_on_enable.h"

#include "platform/engine/type_registry.h"

namespace game {

void InvokeEventsOnEnable::onEnabled() {
  onEnableevent.invoke();
}

void InvokeEventsOnEnable::onDisabled() {
  onDisableEvent.invoke();
}

void InvokeEventsOnEnable::describe() {
  engine::describeType<InvokeEventsOnEnable>("InvokeEventsOnEnable")
      .field("onEnableevent", &InvokeEventsOnEnable::onEnableevent)
      .field("onDisableEvent", &InvokeEventsOnEnable::onDisableEvent);
}

}  // namespace game
