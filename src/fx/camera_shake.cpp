/*
 * Adds two layers of noise per axis to the position stored at start, so the offsets never pile up
 * from frame to frame.
 */
#include "fx/camera_shake.h"

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace game {

void CameraShake::onStart() {
  myTransform = &object().transform();
  initPos = myTransform->position();
  // The speeds are handed over only here, while the radii are read again every frame.
  noiseBigX.emplace(bigSpeed);
  noiseBigY.emplace(bigSpeed);
  noiseSmallX.emplace(smallSpeed);
  noiseSmallY.emplace(smallSpeed);
}

void CameraShake::onFrame() {
  // onStart fills all four noises together, so testing one is enough.
  if (!myTransform || !noiseBigX) return;
  // With the default radii, bx 0.5 and sx -1 shift x by 1.5 - 0.5 = 1.0.
  const float bx = noiseBigX->Update();
  const float sx = noiseSmallX->Update();
  const float by = noiseBigY->Update();
  const float sy = noiseSmallY->Update();
  // Set afresh from initPos each frame, so nothing else moving the object wins.
  myTransform->setPosition(initPos + glm::vec3(bx * bigRadius + sx * smallRadius,
                                               by * bigRadius + sy * smallRadius, 0.f));
}

void CameraShake::describe() {
  engine::describeType<CameraShake>("CameraShake")
      .field("bigRadius", &CameraShake::bigRadius)
      .field("bigSpeed", &CameraShake::bigSpeed)
      .field("smallRadius", &CameraShake::smallRadius)
      .field("smallSpeed", &CameraShake::smallSpeed);
}

}  // namespace game
