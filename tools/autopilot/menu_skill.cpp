#include "autopilot/skill.h"

namespace autopilot {

std::unique_ptr<Skill> MakeMenuSkill() {
  return nullptr;
}

}  // namespace autopilot
