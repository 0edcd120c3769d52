// In the bus shop the autopilot looks at the cash and the price on screen: it walks right past
// the buses it owns to the first locked one, buys it when the cash covers the price, and
// otherwise steps back to the last owned bus; then it presses select.
#include <cstdint>
#include <string>

#include "autopilot/autopilot.h"
#include "autopilot/scene_lookup.h"
#include "autopilot/skill.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/pointers.h"
#include "platform/ui/widgets.h"

namespace autopilot {
namespace {

constexpr const char* kShopScene = "BusSelection";

bool Up(engine::SceneObject* o) {
  return o && o->shownInScene();
}

// The number a label shows, ignoring blanks and a unit after it; -1 when it shows none.
long long NumberOn(engine::SceneObject* o) {
  ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
  if (!t) return -1;
  long long n = -1;
  for (char ch : t->text) {
    if (ch >= '0' && ch <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (ch - '0');
      if (n > 1'000'000'000'000LL) return -1;
    } else if (n >= 0) {
      break;
    }
  }
  return n;
}

class ShopSkill : public Skill {
 public:
  bool step(engine::Engine& engine) override {
    if (engine.scenes().activeName() != kShopScene) {
      scene_ = 0;
      return false;
    }
    const double now = engine.clock().unscaledTime;
    if (engine.scenes().activations() != scene_) {
      scene_ = engine.scenes().activations();
      decided_ = false;
      lastAct_ = now;  // a first look at the screen
    }
    if (Up(FindAnywhere(engine, "LoadingPanel"))) return true;  // on its way out
    if (now - lastAct_ < Autopilot::kThinkSeconds) return true;

    if (engine::SceneObject* notice = FindAnywhere(engine, "NotEnoughCashDialog"); Up(notice)) {
      decided_ = true;  // that one is out of reach: drive what is owned
      return press(engine, FindAnywhere(*notice, "OkButton"), now);
    }
    if (engine::SceneObject* dialog = FindAnywhere(engine, "BuyDialog"); Up(dialog)) {
      decided_ = true;
      return press(engine, FindAnywhere(*dialog, "YesButton"), now);
    }

    engine::SceneObject* buy = FindAnywhere(engine, "BuyButton");
    const bool locked = Up(buy) || Up(FindAnywhere(engine, "Locked"));
    engine::SceneObject* right = FindAnywhere(engine, "RightArrow");
    if (decided_) {
      if (locked) return press(engine, FindAnywhere(engine, "LeftArrow"), now);
      return press(engine, FindAnywhere(engine, "SelectButton"), now);
    }
    if (!locked) {
      if (Up(right)) return press(engine, right, now);
      decided_ = true;  // every bus owned: this last one it is
      return true;
    }
    const long long cash = NumberOn(FindAnywhere(engine, "CashText"));
    const long long price = NumberOn(FindAnywhere(engine, "BusPrice"));
    if (cash >= 0 && price > 0 && cash >= price) return press(engine, buy, now);
    decided_ = true;
    return press(engine, FindAnywhere(engine, "LeftArrow"), now);
  }

 private:
  bool press(engine::Engine&, engine::SceneObject* button, double now) {
    lastAct_ = now;
    if (!Up(button)) return true;  // look again after the pause
    engine::trace("autopilot: shop -> " + button->name());
    ui::tap(*button);
    return true;
  }

  std::uint64_t scene_ = 0;
  bool decided_ = false;
  double lastAct_ = 0.0;
};

}  // namespace

std::unique_ptr<Skill> MakeShopSkill() {
  return std::make_unique<ShopSkill>();
}

}  // namespace autopilot
