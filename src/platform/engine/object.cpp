/*
 * Implements the tree of scene objects: the shown flag pushed down to descendants, lookup by path
 * in both directions, and delivery of named operations to components. An object changes its own
 * fields and then tells the engine, which carries out reparenting itself. Children and components
 * are held by unique_ptr while the parent link is a plain pointer, so ownership runs downwards
 * only.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components go before the object that owns them.
  children_.clear();
  components_.clear();
}

void SceneObject::setName(std::string name) {
  name_ = std::move(name);
  engine_->noteHierarchyChange();
}

void SceneObject::setTag(std::string tag) {
  tag_ = std::move(tag);
  if (inWorld_) engine_->noteLookupChange();
}

void SceneObject::setShown(bool shown) {
  if (shownSelf_ == shown) return;
  shownSelf_ = shown;
  // The cached flags of the whole subtree are settled before the engine is told, so whatever it
  // does in response sees shownInScene() up to date. A root counts as having a shown parent.
  refreshShown(parent_ ? parent_->shownInScene_ : true);
  engine_->objectShownChanged(*this);
}

void SceneObject::refreshShown(bool parentShown) {
  shownInScene_ = parentShown && shownSelf_;
  for (auto& c : children_) c->refreshShown(shownInScene_);
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Goes one name at a time: "A/B" finds A among the children, then B among A's. The first match not
// pending destruction wins, with no return to a later sibling of the same name. An empty path
// gives null.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::size_t SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return 0;
}

std::string SceneObject::path() const {
  std::string p;
  for (const SceneObject* o = this; o; o = o->parent_) p.insert(0, "/" + o->name_);
  return p;
}

bool SceneObject::survivesSceneChange() const {
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->persistent_;
}

void SceneObject::setParent(SceneObject* newParent) {
  if (newParent == parent_) return;
  // Meeting this object on the way up means the move would close a loop, and the parent walks in
  // path() and survivesSceneChange() would never end.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      log("setParent: " + path() + " cannot become a child of its own descendant");
      return;
    }
  engine_->reparent(*this, newParent, -1);
}

Component& SceneObject::addComponent(std::unique_ptr<Component> c, const TypeInfo* type) {
  Component& ref = *c;
  attach(std::move(c), type);
  return ref;
}

void SceneObject::attach(std::unique_ptr<Component> c, const TypeInfo* type) {
  c->object_ = this;
  c->type_ = type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->componentAttached(ref);
}

void SceneObject::sendMessage(std::string_view operation, const Value& arg, bool requireReceiver) {
  bool received = false;
  if (shownInScene_ && !destroyPending_) {
    // Index loop: a receiver may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyPending() || !c->type()) continue;
      const OperationInfo* op = c->type()->findOperation(operation);
      if (!op) continue;
      // Set before the call, so a receiver that fails logs its own error and is not also reported
      // as missing.
      received = true;
      std::string error;
      if (!callOperation(*op, *c, arg, &error))
        log("Message " + std::string(operation) + " to " + path() + ": " + error);
    }
  }
  if (!received && requireReceiver)
    log("Message " + std::string(operation) + " to " + path() + " has no receiver");
}

}  // namespace engine
