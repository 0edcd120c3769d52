#pragma once
// The objective dialog that covers the level when it opens. Its OK button starts the driving:
// the controls of the stored scheme, the lives panel and the fuel drain.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class ObjectiveDialogScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> ObjectiveDialog;

  void ShowObjectiveDialog();
  void HideObjectiveDialog();
  void OkButtonClicked();   // acts once per level
  void onStart() override;  // the level stands still while the dialog is up
  static void describe();

 private:
  bool okDone_ = false;
};

}  // namespace game
