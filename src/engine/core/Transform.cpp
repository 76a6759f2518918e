/*
 * Keeps the object tree and converts between local and world space. Each object is owned by one
 * list, its parent's children_ or the scene's roots_, which OwnerList picks; the order in that
 * list is the sibling order, and parent_ points back without owning. World values are computed by
 * walking up the parents on each read, so the world setters convert into the parent's space, store
 * the local value and call Changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

namespace engine {

std::vector<std::unique_ptr<GameObject>>& Transform::OwnerList(Transform* parent, Scene* scene) {
  return parent ? parent->gameObject().children_ : scene->roots_;
}

Transform::Transform() { receivesUpdates_ = false; }
Transform::~Transform() = default;
// version_ and moveWatchArmed_ take their defaults too, so a copy starts at version 0 and
// unwatched.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}
// Uses new because std::make_unique cannot reach the protected copy constructor.
std::unique_ptr<Component> Transform::Clone() const { return std::unique_ptr<Component>(new Transform(*this)); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

// The walk starts at this transform, so a transform counts as a child of itself; SetParent relies
// on that to refuse cycles.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform& Transform::GetChild(int index) const {
  auto& children = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size())) throw std::out_of_range("Transform child out of bounds");
  return children[static_cast<size_t>(index)]->transform();
}

// Matches one name per level and recurses with the rest: A/B looks for a living child A, then for
// B below it. If B is missing there, the loop goes on to the next child named A.
Transform* Transform::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& child : gameObject().children_) {
    if (!child->alive() || child->name() != first) continue;
    if (slash == std::string_view::npos) return &child->transform();
    if (Transform* t = child->transform().Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  auto& list = OwnerList(parent_, gameObject().scene_);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == &gameObject()) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = OwnerList(parent_, gameObject().scene_);
  int from = GetSiblingIndex();
  // The target is clamped, so any index past the end means last.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto moved = std::move(list[static_cast<size_t>(from)]);
  // Erasing before inserting makes the final index exactly `to`: moving A to 2 in A B C D leaves B
  // C D, then gives B C A D.
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(moved));
  OnParentChanged();
}

void Transform::SetAsLastSibling() {
  auto& list = OwnerList(parent_, gameObject().scene_);
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Debug::LogError("SetParent: a transform cannot become a child of itself or of its own children");
    return;
  }
  GameObject& go = gameObject();
  bool wasActive = go.activeInHierarchy();
  // World values must be read before parent_ changes, since they are computed through the old
  // parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  auto& from = OwnerList(parent_, go.scene_);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &go; });
  // Ownership is taken out before the emptied slot is erased; otherwise erasing would destroy the
  // object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  // Without a new parent the object stays in its current scene and joins that scene's roots.
  Scene* scene = newParent ? newParent->gameObject().scene_ : go.scene_;
  auto& to = OwnerList(newParent, scene);
  to.push_back(std::move(owned));
  parent_ = newParent;
  if (scene != go.scene_) go.ForEachInHierarchy([&](GameObject& o) { o.scene_ = scene; });

  if (worldPositionStays) {
    if (newParent != nullptr) {
      localPosition_ = newParent->InverseTransformPoint(worldPos);
      localRotation_ = newParent->rotation().Inverse() * worldRot;
      Vector3 ps = newParent->lossyScale();
      // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local
      // 0.5. An axis where the parent's scale is 0 gets 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values stay the same, because the world values may differ under the
  // new parent. It also disarms an armed subtree, so no watch stays armed below an unarmed new
  // parent.
  Changed();
  OnParentChanged();

  // Compared with the state from before the move, so the lifecycle runs only when the new parent
  // turns the object on or off.
  bool nowActive = go.activeInHierarchy();
  if (wasActive && !nowActive) Lifecycle::DeactivateTree(go);
  if (!wasActive && nowActive) Lifecycle::ActivateTree(go);
}

void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0).SetParent(nullptr, true);
}

// Stops at the first armed transform, whose parents are armed already.
void Transform::ArmMoveWatch() {
  for (Transform* t = this; t != nullptr && !t->moveWatchArmed_; t = t->parent_) t->moveWatchArmed_ = true;
}

// The flag is cleared before the callbacks, so a component may arm the watch again from
// OnWorldMoved.
void Transform::ReportWorldMove() {
  // Armed transforms form chains up from watched objects, so a disarmed one has no armed descendants.
  moveWatchArmed_ = false;
  GameObject& go = gameObject();
  for (const auto& c : go.components_) c->OnWorldMoved();
  for (const auto& child : go.children_) {
    if (child->transform_->moveWatchArmed_) child->transform_->ReportWorldMove();
  }
}

// Scales, rotates, then translates, and repeats this in each parent up to the root. Unrotated at x
// 5 with scale 2, a local x of 1 becomes 7.
Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes the parents first, then this transform's translation, rotation and scale, the reverse of
// TransformPoint: 7 becomes (7 - 5) / 2 = 1. An axis with scale 0 yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
  return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0, localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
          localScale_.z != 0 ? unrotated.z / localScale_.z : 0};
}

// Like TransformPoint without the translation, so it suits offsets and sizes.
Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  Vector3 unrotated = localRotation_.Inverse() * inParent;
  return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0, localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
          localScale_.z != 0 ? unrotated.z / localScale_.z : 0};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Changed();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(Quaternion world) {
  localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
  Changed();
}

// Multiplies axis by axis and ignores rotation, so it is approximate when a rotated child sits
// under a parent scaled unevenly.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
