#include "autopilot/skill.h"

namespace autopilot {

std::unique_ptr<Skill> MakeStuntSkill() {
  return nullptr;
}

}  // namespace autopilot
