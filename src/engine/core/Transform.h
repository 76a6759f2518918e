#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

// Position, rotation and scale relative to the parent, and the object's place among its siblings.
class Transform : public Component {
 public:
  Transform();
  ~Transform() override;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override;

  [[nodiscard]] Transform* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the scene root), last among its siblings.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] Transform& root();
  [[nodiscard]] bool IsChildOf(const Transform& other) const;

  [[nodiscard]] int childCount() const;
  [[nodiscard]] Transform& GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 v) { localPosition_ = v; Changed(); }
  [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) { localRotation_ = q; Changed(); }
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 v) { localScale_ = v; Changed(); }
  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

  [[nodiscard]] Vector3 position() const;
  void set_position(Vector3 world);
  [[nodiscard]] Quaternion rotation() const;
  void set_rotation(Quaternion world);
  [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  [[nodiscard]] Vector3 lossyScale() const;

  [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
  [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
  [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
  [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
  [[nodiscard]] Vector3 TransformVector(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformVector(Vector3 world) const;

  void Translate(Vector3 delta) { set_position(position() + delta); }

  // Increases whenever this transform's local values change; caches of world values compare it.
  [[nodiscard]] unsigned version() const { return version_; }

  // Move watching for indexes of world-space shapes. Arms this transform and its parents; the
  // next change of an armed transform disarms it and its armed descendants and calls
  // OnWorldMoved() of their objects' components, once until armed again.
  void ArmMoveWatch();

 protected:
  // Copies the local values; the copy has no parent.
  Transform(const Transform& other);
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  static std::vector<std::unique_ptr<GameObject>>& OwnerList(Transform* parent, Scene* scene);
  void Changed() {
    ++version_;
    OnTransformChanged();
    if (moveWatchArmed_) ReportWorldMove();
  }
  void ReportWorldMove();

  Transform* parent_ = nullptr;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  unsigned version_ = 0;
  bool moveWatchArmed_ = false;
};

}  // namespace engine

#include "engine/core/GameObjectImpl.h"
