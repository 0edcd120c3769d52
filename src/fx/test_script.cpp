/*
 * Shows the referenced object when its operation runs, or logs the carrier's path if the reference
 * resolves to null. It never hides the object again.
 */
#include "fx/test_script.h"

#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"

namespace game {

void TestScript::buttonClicked() {
  if (engine::SceneObject* o = path.get())
    o->setShown(true);
  else
    engine::log("TestScript on " + object().path() + " has no object to show");
}

void TestScript::describe() {
  engine::describeType<TestScript>("TestScript")
      .field("path", &TestScript::path)
      .op("buttonClicked", &TestScript::buttonClicked);
}

}  // namespace game
