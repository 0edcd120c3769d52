#include "autopilot/skill.h"

namespace autopilot {

std::unique_ptr<Skill> MakeShopSkill() { return nullptr; }

}  // namespace autopilot
