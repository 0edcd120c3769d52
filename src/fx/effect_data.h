#pragma once
// One effect placement as an editing view records it. The foldout flags only remember which
// groups of fields are unfolded there.
#include <glm/vec3.hpp>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

struct EffectData {
  bool m_bFoldoutOpen = true;
  float m_fTimeSec = 0.f;
  engine::Ref<engine::SceneObject> m_goEffect;
  bool m_bTransformFoldout = true;
  glm::vec3 m_goPos{0.f, 0.f, 0.f};
  glm::vec3 m_goRotation{0.f, 0.f, 0.f};
  glm::vec3 m_goScale{1.f, 1.f, 1.f};
  bool m_bSortingFoldout = true;
  int m_SortingLayerID = 0;
  int m_SortingOrder = 0;
};

}  // namespace game
