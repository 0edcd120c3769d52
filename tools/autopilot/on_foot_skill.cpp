#include "autopilot/skill.h"

namespace autopilot {

std::unique_ptr<Skill> MakeOnFootSkill() {
  return nullptr;
}

}  // namespace autopilot
