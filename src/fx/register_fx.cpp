/*
 * Calls the static describe() of each behaviour whose header is included here, so one function
 * registers the whole group. A new behaviour in the group needs both its include and its line in
 * the list.
 */
#include "fx/register_fx.h"

#include "fx/arrow.h"
#include "fx/button_rotate.h"
#include "fx/camera_shake.h"
#include "fx/destroy_on_fade_completion.h"
#include "fx/fade.h"
#include "fx/gui_manager.h"
#include "fx/invoke_events_on_enable.h"
#include "fx/lens_flayer_handler_script.h"
#include "fx/movecube.h"
#include "fx/qb_object_container.h"
#include "fx/rotar_rotation.h"
#include "fx/screenshot_script.h"
#include "fx/slowmotiontest.h"
#include "fx/test_panel_tabs.h"
#include "fx/test_script.h"
#include "fx/wheel_rotation.h"

namespace game {

// Keeps no state; the registered name, fields and operations are decided in each describe().
void RegisterFxBehaviours() {
  Arrow::describe();
  wheelrotation::describe();
  rotarRotation::describe();
  buttonRotate::describe();
  LensFlayerHandlerScript::describe();
  CameraShake::describe();
  Fade::describe();
  DestroyOnFadeCompletion::describe();
  InvokeEventsOnEnable::describe();
  qb_ObjectContainer::describe();
  TestScript::describe();
  movecube::describe();
  slowmotiontest::describe();
  ScreenShotScript::describe();
  GuiManager::describe();
  TestPanelTabs::describe();
}

}  // namespace game
