/*
 * Turns a scene description into detached objects, a limited number per step. Objects are created
 * in list order with their components and plain field values. Once all exist, resolve() fills in
 * the fields that refer to objects or components, since a reference may point further down the
 * list. built_ and components_ run parallel to the description's objects, so one index serves all
 * three. A caller repeats step() until it returns true and then takes the roots, which buildAll()
 * does in one go.
 */
#include "platform/engine/scene_build.h"

#include "platform/engine/engine.h"

namespace engine {
namespace {
// The targets of these kinds may not be built yet when the field is met, so step() leaves them for
// resolve().
bool holdsReferences(FieldKind k) {
  return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef ||
         k == FieldKind::ObjectRefList || k == FieldKind::ComponentRefList || k == FieldKind::Event;
}
}  // namespace

SceneBuild::SceneBuild(Engine& engine, std::shared_ptr<const SceneDesc> desc)
    : engine_(engine), desc_(std::move(desc)) {
  built_.reserve(desc_->objects.size());
  components_.reserve(desc_->objects.size());
}

std::size_t SceneBuild::objectCount() const {
  return desc_->objects.size();
}

float SceneBuild::progress() const {
  if (finished_) return 1.f;
  const auto total = desc_->objects.size();
  // The last 0.05 is held back until references are resolved: 50 of 100 objects give 0.475, and
  // all 100 give 0.95 until finished_ is set.
  return total == 0 ? 0.95f : 0.95f * static_cast<float>(built_.size()) / total;
}

// False means either that objects remain or that resolving failed; only a failure writes to error.
bool SceneBuild::step(std::size_t maxObjects, std::string* error) {
  if (finished_) return true;
  const auto& objects = desc_->objects;
  for (std::size_t n = 0; n < maxObjects && built_.size() < objects.size(); ++n) {
    // The count of built objects is also the index of the next one, so a later call resumes where
    // the last stopped.
    const ObjectDesc& d = objects[built_.size()];
    std::unique_ptr<SceneObject> o = engine_.makeDetached(d.name);
    o->setTag(d.tag);
    o->transform().localPosition = d.position;
    o->transform().localRotation = d.rotation;
    o->transform().localScale = d.scale;
    o->setShown(d.shown);
    std::vector<Component*> comps;
    for (const ComponentDesc& cd : d.components) {
      Component& c = o->addComponent(cd.type->make(), cd.type);
      // The enabled flag is applied only to components that are behaviours.
      if (auto* b = dynamic_cast<Behaviour*>(&c)) b->setEnabled(cd.enabled);
      for (const FieldDesc& f : cd.fields)
        if (!holdsReferences(f.field->kind)) f.field->assign(c, f.plain);  // references: resolve()
      comps.push_back(&c);
    }
    // Taken before the move below empties o.
    SceneObject* raw = o.get();
    // A negative parent marks a root. Any other value indexes built_, so a parent must come before
    // its children in the list.
    if (d.parent < 0)
      roots_.push_back(std::move(o));
    else
      engine_.adopt(std::move(o), built_[d.parent]);
    built_.push_back(raw);
    // Pushed even when empty, to keep components_[i] in line with objects[i].
    components_.push_back(std::move(comps));
  }
  if (built_.size() < objects.size()) return false;
  if (!resolve(error)) return false;
  finished_ = true;
  return true;
}

// With a context of 0 or more, the path starts at that built object: "/" is the object itself and
// "/A/B" is searched for below it. Otherwise the first part names a root, so "/Menu/Play" looks
// for Play under roots called Menu. The first character is dropped unread, so paths need their
// leading slash.
SceneObject* SceneBuild::resolveObject(const PathRef& ref, std::string* problem) const {
  std::string_view path = ref.path;
  if (ref.context >= 0) {
    SceneObject* root = built_[ref.context];
    if (path == "/") return root;
    SceneObject* o = root->findChild(path.substr(1));
    if (!o) *problem = "no object " + ref.path + " in the prefab";
    return o;
  }
  std::string_view rest = path.substr(1);
  std::size_t slash = rest.find('/');
  std::string_view rootName = rest.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    // A miss moves on to the next root, as several may share a name.
    if (SceneObject* o = r->findChild(rest.substr(slash + 1))) return o;
  }
  // A survivor of earlier scenes (the ads service) can be named too.
  for (auto& r : engine_.survivorRoots()) {
    // Reached only when none of this build's own roots has the path, so those win over a survivor
    // of the same name.
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* o = r->findChild(rest.substr(slash + 1))) return o;
  }
  *problem = "no object " + ref.path;
  return nullptr;
}

// Walks the descriptions and the built components side by side and stops at the first failure,
// with its place and reason in error. Fields assigned before that keep their values.
bool SceneBuild::resolve(std::string* error) {
  const auto& objects = desc_->objects;
  // The first component on `target` that fits the field and, when the path names a class, is
  // of that class.
  auto pickComponent = [](SceneObject& target, const PathRef& ref, const FieldInfo& field,
                          std::string* problem) -> Component* {
    const TypeInfo* named = ref.type.empty() ? nullptr : findType(ref.type);
    for (auto& c : target.components()) {
      // A path that names a class also accepts components whose type isA that class; the field
      // must accept the component as well.
      if (named && !(c->type() && c->type()->isA(*named))) continue;
      if (field.accepts(*c)) return c.get();
    }
    const TypeInfo* wanted = field.refType ? field.refType() : nullptr;
    *problem = ref.path + " has no " +
               (named    ? named->name
                : wanted ? wanted->name
                         : std::string("fitting")) +
               " component" +
               (named && wanted && named != wanted ? " that is a " + wanted->name : "");
    return nullptr;
  };
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (std::size_t k = 0; k < objects[i].components.size(); ++k) {
      const ComponentDesc& cd = objects[i].components[k];
      Component& c = *components_[i][k];
      for (const FieldDesc& f : cd.fields) {
        std::string problem;
        // Reads problem by reference, so the message holds whatever the failed lookup wrote just
        // before.
        auto bad = [&] {
          *error = f.where + ": " + problem;
          return false;
        };
        const FieldInfo& fi = *f.field;
        switch (fi.kind) {
          case FieldKind::ObjectRef: {
            SceneObject* o = nullptr;
            // No reference at all is valid and assigns null; only a named object that cannot be
            // found is an error.
            if (!f.refs.empty() && !(o = resolveObject(f.refs[0], &problem))) return bad();
            fi.assign(c, FieldValue(o));
            break;
          }
          case FieldKind::ObjectRefList: {
            std::vector<SceneObject*> list;
            for (const PathRef& r : f.refs) {
              SceneObject* o = resolveObject(r, &problem);
              if (!o) return bad();
              list.push_back(o);
            }
            fi.assign(c, FieldValue(list));
            break;
          }
          case FieldKind::ComponentRef:
          case FieldKind::ComponentRefList: {
            // Both kinds share this code: a single reference is treated as a list, and an empty
            // one assigns null.
            std::vector<Component*> list;
            for (const PathRef& r : f.refs) {
              SceneObject* o = resolveObject(r, &problem);
              if (!o) return bad();
              Component* picked = pickComponent(*o, r, fi, &problem);
              if (!picked) return bad();
              list.push_back(picked);
            }
            if (fi.kind == FieldKind::ComponentRef)
              fi.assign(c, FieldValue(list.empty() ? nullptr : list[0]));
            else
              fi.assign(c, FieldValue(list));
            break;
          }
          case FieldKind::Event: {
            std::vector<Binding> bindings;
            for (const BindingDesc& b : f.bindings) {
              SceneObject* o = resolveObject(b.target, &problem);
              if (!o) return bad();
              Component* target = nullptr;
              // As with component references, the first match in component order is taken.
              for (auto& comp : o->components())
                if (comp->type() && comp->type()->isA(*b.type)) {
                  target = comp.get();
                  break;
                }
              if (!target) {
                problem = b.target.path + " has no " + b.type->name + " component to call " +
                          b.operation->name + " on";
                return bad();
              }
              // The target is held as a Ref, so a binding that outlives its component reads null.
              bindings.push_back(Binding{Ref<Component>(target), b.operation, b.arg});
            }
            fi.assign(c, FieldValue(bindings));
            break;
          }
          // Plain kinds were already assigned in step().
          default:
            break;
        }
      }
    }
  }
  return true;
}

// Passes ownership of the roots, and through them of their descendants, to the caller. Resolving
// searches roots_, so this belongs after step() has returned true.
std::vector<std::unique_ptr<SceneObject>> SceneBuild::takeRoots() {
  return std::move(roots_);
}

bool buildAll(Engine& engine, std::shared_ptr<const SceneDesc> desc,
              std::vector<std::unique_ptr<SceneObject>>* roots, std::string* error) {
  SceneBuild b(engine, std::move(desc));
  // The largest size_t as the limit lets one call create every object, so false here can only mean
  // a failure. The roots built so far then go with b, and the caller's vector is left untouched.
  if (!b.step(static_cast<std::size_t>(-1), error)) return false;
  *roots = b.takeRoots();
  return true;
}

}  // namespace engine
