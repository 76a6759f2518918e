/*
 * Builds one tree of objects, copies it with GameObject::Instantiate and compares the copy with
 * its source. The small components differ in how they can be copied: through Clonable, through a
 * copy derived from the type, or not at all. Pointer counts its Awake calls and rewrites its
 * reference in OnCloned, so the test sees both the field copy and the steps that follow it.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

class Pointer : public Clonable<Pointer> {
 public:
  int value = 0;
  Ref<GameObject> target;
  int awakes = 0;
  void Awake() override { ++awakes; }
  // The copied field still names the source tree's object; Remap uses the map to point it at the
  // copy, and leaves it alone when the target was outside the tree.
  void OnCloned(const CloneMap& map) override { Remap(target, map); }
};

// No copy function of its own: copied by the one derived from its type.
class Plain : public Component {
 public:
  int value = 0;
};

// Cannot be copied at all.
class Fixed : public Component {
 public:
  Fixed() = default;
  Fixed(const Fixed&) = delete;
};

// Derives from a copyable component without a copy function of its own.
class Special : public Pointer {
 public:
  int extra = 0;
};

TEST(InstantiateTest, CopiesTheTreeAndRemapsInnerReferences) {
  testing_support::EngineFixture fx;
  testing_support::LogCapture logs;
  auto* root = GameObject::Create("note");
  root->transform().set_localPosition({1, 2, 3});
  auto* child = GameObject::Create("head", &root->transform());
  child->set_layer(5);
  child->SetActive(false);
  auto* outside = GameObject::Create("outside");
  auto* p = root->AddComponent<Pointer>();
  p->value = 7;
  p->target = child;
  auto* q = child->AddComponent<Pointer>();
  q->target = outside;
  root->AddComponent<Fixed>();
  root->AddComponent<Plain>()->value = 4;
  root->AddComponent<Special>()->extra = 9;

  GameObject* copy = GameObject::Instantiate(*root);
  EXPECT_EQ(copy->name(), "note(Clone)");
  EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject& copiedChild = copy->transform().GetChild(0).gameObject();
  EXPECT_EQ(copiedChild.name(), "head");
  EXPECT_EQ(copiedChild.layer(), 5);
  EXPECT_FALSE(copiedChild.activeSelf());
  auto* cp = copy->GetComponent<Pointer>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->value, 7);
  // The source has woken once, so the copy starts with 1 and its own Awake makes 2.
  EXPECT_EQ(cp->awakes, p->awakes + 1) << "fields are copied, then the copy wakes on its own";
  EXPECT_TRUE(cp->target == &copiedChild) << "a reference inside the tree follows the copy";
  EXPECT_TRUE(copiedChild.GetComponent<Pointer>()->target == outside) << "a reference outside stays";
  EXPECT_EQ(copy->GetComponent<Fixed>(), nullptr);
  EXPECT_EQ(logs.Count(LogType::Error), 1);
  EXPECT_TRUE(logs.Contains("the Fixed of 'note' cannot be copied"));
  ASSERT_NE(copy->GetComponent<Plain>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Plain>()->value, 4);
  auto* special = copy->GetComponent<Special>();
  ASSERT_NE(special, nullptr) << "copied as itself, not as the Pointer it derives from";
  EXPECT_EQ(special->extra, 9);
  // Pointer and Special both match, since the lookup accepts derived types.
  EXPECT_EQ(copy->GetComponents<Pointer>().size(), 2u);
}

}  // namespace
