#pragma once
// A scene object: name, one tag, its own shown flag, a parent, ordered children, a transform and
// ordered components. It is shown in the scene when it and all its ancestors are shown.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/value.h"

namespace engine {

class Engine;

class SceneObject : public Handled {
 public:
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool shownSelf() const { return shownSelf_; }
  bool shownInScene() const { return shownInScene_; }
  void setShown(bool shown);  // runs enabled / disabled hooks below it at once

  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const;          // null when out of range
  SceneObject* findChild(std::string_view path) const;  // "A/B"; hidden children included
  std::size_t siblingIndex() const;
  void setParent(SceneObject* newParent);  // keeps the local pose; null = root
  std::string path() const;                // "/Root/Child"

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), typeOf<T>());
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> c, const TypeInfo* type);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending())
        if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeHidden = false) const {
    if (!includeHidden && !shownInScene_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation on every behaviour of this object whose class has it. With
  // `requireReceiver`, finding none is a logged error.
  void sendMessage(std::string_view operation, const Value& arg = {}, bool requireReceiver = false);

  bool destroyPending() const { return destroyPending_; }
  bool inWorld() const { return inWorld_; }
  bool survivesSceneChange() const;
  Engine& engine() const { return *engine_; }

 private:
  friend class Engine;
  SceneObject(Engine& engine, std::string name);
  void attach(std::unique_ptr<Component> c, const TypeInfo* type);
  void refreshShown(bool parentShown);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool shownSelf_ = true;
  bool shownInScene_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;  // a root marked to survive scene changes
  bool inWorld_ = false;     // in the live scene (not a detached build)
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

}  // namespace engine
