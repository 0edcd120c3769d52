// Trigger and contact reports. After each step this step's touching pairs, sorted, are compared
// with last step's; the differences become events, delivered from a queue so that a behaviour
// may hide or destroy anything while it handles one.
#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/physics/world_impl.h"

namespace physics {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::Event;
using detail::Pair;

namespace {

// Manifold points this close count as touching (Bullet keeps points up to its breaking distance).
constexpr float kTouching = 0.01f;

// A collider with its own object is its own answer. For a body, the contact's child index picks
// the compound's child. An index out of range falls back to child 0 when there is just one, else
// gives null and the contact is skipped.
ColliderRecord* recordOf(const btCollisionObject* o, int child) {
  if (o->getUserIndex() == detail::kColliderObject)
    return static_cast<ColliderRecord*>(o->getUserPointer());
  if (o->getUserIndex() != detail::kBodyObject) return nullptr;
  auto* body = static_cast<BodyRecord*>(o->getUserPointer());
  const int n = body->compound->getNumChildShapes();
  if (child < 0 || child >= n) child = n == 1 ? 0 : -1;
  if (child < 0) return nullptr;
  return static_cast<ColliderRecord*>(body->compound->getChildShape(child)->getUserPointer());
}

// Dynamic bodies use the velocities syncBodies saved before the step, because by now the solver
// has taken out the approach speed: a ball landing at 5 would otherwise report about 0. Kinematic
// bodies have no saved values, so theirs is read live; static pieces count as still.
btVector3 pointVelocity(const ColliderRecord& r, const btVector3& p) {
  if (!r.body || r.body->kinematic) {
    if (!r.body) return btVector3(0.f, 0.f, 0.f);
    return r.body->body->getVelocityInLocalPoint(p - r.body->body->getCenterOfMassPosition());
  }
  const BodyRecord& b = *r.body;
  return b.stepVelocity + b.stepAngular.cross(p - b.body->getCenterOfMassPosition());
}

// The order of both pair lists; the merge in comparePairs and the binary search in findPair depend
// on it.
bool lessIds(const Pair& x, const Pair& y) {
  return x.ida != y.ida ? x.ida < y.ida : x.idb < y.idb;
}

// Null when the collider sits on the body's own object, so that object isn't told twice.
engine::SceneObject* hostOf(const ColliderRecord& r) {
  if (!r.body) return nullptr;
  engine::SceneObject* o = &r.body->component->object();
  return o == &r.collider->object() ? nullptr : o;
}

// Reads through both records, so they must still exist here; the event then carries ids and Refs
// that can outlast them.
Event makeEvent(Event::Kind kind, const Pair& p) {
  Event e{kind, p.ida, p.idb, p.a->collider, p.b->collider, hostOf(*p.a), hostOf(*p.b)};
  e.point = detail::toGlm(p.point);
  e.normal = detail::toGlm(p.normal);
  e.speed = p.speed;
  return e;
}

}  // namespace

void PhysicsWorld::Impl::collectPairs() {
  found.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouching) continue;
      ColliderRecord* r0 = recordOf(m->getBody0(), pt.m_index0);
      ColliderRecord* r1 = recordOf(m->getBody1(), pt.m_index1);
      if (!r0 || !r1 || r0 == r1 || (r0->body && r0->body == r1->body)) continue;
      // With ids 7 and 3, a becomes 3 and b becomes 7, and the normal is negated to keep pointing
      // from b towards a.
      const bool swap = r1->id < r0->id;
      Pair p;
      p.a = swap ? r1 : r0;
      p.b = swap ? r0 : r1;
      p.ida = p.a->id;
      p.idb = p.b->id;
      p.trigger = r0->trigger || r1->trigger;
      p.announced = false;
      p.point = pt.getPositionWorldOnB();
      p.normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;  // Bullet's points B to A
      p.speed = 0.f;
      if (!p.trigger)
        p.speed =
            std::abs((pointVelocity(*p.a, p.point) - pointVelocity(*p.b, p.point)).dot(p.normal));
      found.push_back(p);
    }
  }
  // unique removes only neighbours, so the sort must come first; several touching points of one
  // pair then leave one entry.
  std::sort(found.begin(), found.end(), lessIds);
  found.erase(
      std::unique(found.begin(), found.end(),
                  [](const Pair& x, const Pair& y) { return x.ida == y.ida && x.idb == y.idb; }),
      found.end());
}

// Merges two sorted lists. Last step's (1,2), (3,4) against this step's (3,4), (5,6) gives an end
// for the first, a continuation for the second and a start for the third.
void PhysicsWorld::Impl::comparePairs() {
  std::size_t i = 0, j = 0;
  while (i < pairs.size() || j < found.size()) {
    if (j == found.size() || (i < pairs.size() && lessIds(pairs[i], found[j]))) {
      // Solid pairs end without an event, as does a trigger pair whose enter was never delivered.
      if (pairs[i].trigger && pairs[i].announced)
        events.push_back(makeEvent(Event::Leave, pairs[i]));
      ++i;
    } else if (i == pairs.size() || lessIds(found[j], pairs[i])) {
      events.push_back(makeEvent(found[j].trigger ? Event::Enter : Event::ContactBegin, found[j]));
      ++j;
    } else {
      if (!pairs[i].announced) {
        // Its enter or begin never went out (a scene change dropped the queue): send it now,
        // with the first touch.
        found[j] = pairs[i];
        events.push_back(
            makeEvent(found[j].trigger ? Event::Enter : Event::ContactBegin, found[j]));
      } else {
        // collectPairs starts each pair unannounced, so the flag has to be carried over or the
        // enter would be sent again.
        found[j].announced = true;
        if (found[j].trigger) events.push_back(makeEvent(Event::Stay, found[j]));
      }
      ++i;
      ++j;
    }
  }
  // Must happen before the queue drains: deliver looks its pairs up in this step's list.
  pairs.swap(found);
}

// The pointer goes into the vector and is good only until pairs next changes.
Pair* PhysicsWorld::Impl::findPair(std::uint64_t ida, std::uint64_t idb) {
  Pair key{};
  key.ida = ida;
  key.idb = idb;
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, lessIds);
  return it != pairs.end() && it->ida == ida && it->idb == idb ? &*it : nullptr;
}

void PhysicsWorld::Impl::dropPairsOf(ColliderRecord& r, bool report) {
  report = report && !silent;
  std::erase_if(pairs, [&](const Pair& p) {
    if (p.a != &r && p.b != &r) return false;
    // Queued while the record is still there to read. An enter still waiting needs no removal,
    // since deliver won't find its pair.
    if (report && p.trigger && p.announced) events.push_back(makeEvent(Event::Leave, p));
    return true;
  });
  // Queued events of this collider that were never announced must not be.
  if (!report) {
    const std::uint64_t id = r.id;
    events.dropIf([&](const Event& e) { return e.ida == id || e.idb == id; });
  }
}

void PhysicsWorld::Impl::drainIfIdle() {
  // A handler's changes can lead back here; the inner call returns and the outer loop delivers the
  // new events in their turn.
  if (draining) return;
  draining = true;
  while (!events.empty()) {
    Event e = events.take();
    deliver(e);
  }
  draining = false;
}

void PhysicsWorld::Impl::deliver(Event& e) {
  // A leave skips the lookup because its pair has already left the list.
  if (e.kind != Event::Leave) {
    Pair* p = findPair(e.ida, e.idb);
    if (!p) return;  // it ended before its turn came
    if (e.kind == Event::Enter || e.kind == Event::ContactBegin) {
      if (p->announced) return;
      // Set before any handler runs, so a collider removed by one still gets its matching leave.
      p->announced = true;
    }
  }
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;

  // Behaviours of one object, switched off ones included, gathered first: a report may change
  // the object's components.
  auto gather = [&](engine::SceneObject* o) {
    if (!o || !o->shownInScene() || o->destroyPending()) return;
    for (auto& c : o->components())
      if (auto* beh = dynamic_cast<engine::Behaviour*>(c.get()); beh && !beh->destroyPending())
        receivers.emplace_back(beh);
  };
  auto tell = [&](Collider& self, Collider& other, engine::SceneObject* host, float sign) {
    receivers.clear();
    gather(&self.object());
    gather(host);
    for (std::size_t i = 0; i < receivers.size(); ++i) {
      engine::Behaviour* beh = receivers[i].get();
      // Checked again for each receiver, since an earlier handler may have destroyed or hidden it.
      if (!beh || beh->destroyPending() || !beh->object().shownInScene()) continue;
      switch (e.kind) {
        case Event::Enter:
          beh->onTriggerEnter(other);
          break;
        case Event::Stay:
          beh->onTriggerStay(other);
          break;
        case Event::Leave:
          beh->onTriggerLeave(other);
          break;
        case Event::ContactBegin: {
          // The sign makes the normal point towards the receiver's side: a ball on a floor gets
          // up, the floor gets down.
          const Contact c{&self, &other, e.point, e.normal * sign, e.speed};
          beh->onContactBegin(c);
          break;
        }
      }
    }
    receivers.clear();
  };
  tell(*a, *b, e.aHost.get(), 1.f);
  // Both Refs are read again because the first side's handlers may have destroyed either collider.
  if ((b = e.b.get()) && (a = e.a.get())) tell(*b, *a, e.bHost.get(), -1.f);
}

}  // namespace physics
