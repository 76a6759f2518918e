#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace melodeck::Functional {

// A stack of reusable objects with create, activate and deactivate callbacks. Besides plain
// Add/Get it has a deferred cycle for redraws: objects still on screen are given back with
// AddWithoutDeactivating, taken again with GetWithoutActivating (last in, first out,
// untouched), and DeactivateUnusedObjects hides only those not taken again. The pool never
// destroys anything; T is typically a GameObject* or a component pointer.
template <class T>
class ObjectPool {
 public:
  using CreateFunc = std::function<T()>;
  using ObjectAction = std::function<void(T)>;

  ObjectPool(CreateFunc createObjectFunc, ObjectAction activateObjectFunc, ObjectAction deactivateObjectFunc,
             int startCount = 0)
      : CreateObjectFunc(std::move(createObjectFunc)),
        ActivateObjectFunc(std::move(activateObjectFunc)),
        DeactivateObjectFunc(std::move(deactivateObjectFunc)) {
    if (startCount > 0) ReserveMore(startCount);
  }

  // Objects on the stack, deferred ones included.
  [[nodiscard]] int Count() const { return static_cast<int>(pool_.size()); }

  // Creates, deactivates and stores `count` objects.
  void ReserveMore(int count) {
    for (int i = 0; i < count; ++i) {
      T obj = CreateObjectFunc();
      DeactivateObjectFunc(obj);
      pool_.push_back(std::move(obj));
    }
  }

  void Add(T obj) {
    DeactivateObjectFunc(obj);
    pool_.push_back(std::move(obj));
  }

  // The top object, activated; on an empty pool a new object, neither activated nor deactivated.
  [[nodiscard]] T Get() {
    if (pool_.empty()) return CreateObjectFunc();
    ActivateObjectFunc(pool_.back());
    T obj = std::move(pool_.back());
    pool_.pop_back();
    return obj;
  }

  // Gives an object back that stays active until DeactivateUnusedObjects.
  void AddWithoutDeactivating(T obj) {
    pool_.push_back(std::move(obj));
    ++nActiveObjectsJustAddedToPool_;
  }

  // The most recently given-back active object, untouched; a plain Get once none is left.
  [[nodiscard]] T GetWithoutActivating() {
    if (nActiveObjectsJustAddedToPool_ <= 0) return Get();
    T obj = std::move(pool_.back());
    pool_.pop_back();
    --nActiveObjectsJustAddedToPool_;
    return obj;
  }

  // Deactivates the given-back objects not taken again (top down; never more than the stack
  // holds) and leaves them in the pool.
  void DeactivateUnusedObjects() {
    const int n = std::min(nActiveObjectsJustAddedToPool_, Count());
    for (int i = 0; i < n; ++i) DeactivateObjectFunc(pool_[pool_.size() - 1 - static_cast<size_t>(i)]);
    nActiveObjectsJustAddedToPool_ = 0;
  }

  CreateFunc CreateObjectFunc;
  ObjectAction ActivateObjectFunc;
  ObjectAction DeactivateObjectFunc;

 private:
  std::vector<T> pool_;
  int nActiveObjectsJustAddedToPool_ = 0;
};

}  // namespace melodeck::Functional
