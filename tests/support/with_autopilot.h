#pragma once
// Any engine fixture with the autopilot playing in it, as `--autopilot` has it.
#include "autopilot/autopilot.h"

namespace testing_support {

template <class Fixture>
class WithAutopilot : public Fixture {
 protected:
  WithAutopilot() { this->engine->addSubsystem(&bot); }
  ~WithAutopilot() override { this->engine->removeSubsystem(&bot); }

  autopilot::Autopilot bot;
};

}  // namespace testing_support
