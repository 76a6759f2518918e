/*
 * Checks what is shared and what stays separate between objects: interned texts, names and tags of
 * objects created alike, and handles to components made during a construction. The string test
 * measures LiveCount against its value at the start, because other code may hold texts of its own.
 * The other two tests build their objects inside an EngineFixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/InternedString.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

class Marker : public Component {};

}  // namespace

TEST(InternedString, EqualTextsShareOneCopyUntilTheLastHolderGoes) {
  const size_t before = InternedString::LiveCount();
  {
    InternedString a("Note Object (Chord) for sharing");
    // Built from separate storage, so equal addresses show that the text was interned and do not
    // come from the literal itself.
    InternedString b(std::string("Note Object (Chord) for sharing"));
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_EQ(InternedString::LiveCount(), before + 1);
    InternedString c = a;
    InternedString d = std::move(b);
    EXPECT_TRUE(b.empty());  // NOLINT: moved-from is empty by design
    a = InternedString("another text");
    EXPECT_EQ(a.str(), "another text");
    EXPECT_EQ(c.str(), "Note Object (Chord) for sharing");
    EXPECT_EQ(d.str(), "Note Object (Chord) for sharing");
    // c and d hold the first text and a holds the other: two live copies for three holders, b
    // being empty.
    EXPECT_EQ(InternedString::LiveCount(), before + 2);
    c = d;
    d = InternedString();
    EXPECT_EQ(c.str(), "Note Object (Chord) for sharing");
  }
  EXPECT_EQ(InternedString::LiveCount(), before);
  InternedString empty("");
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.str(), "");
  // The empty text is not counted as a live copy.
  EXPECT_EQ(InternedString::LiveCount(), before);
}

TEST(ObjectIdentity, ObjectsNamedAlikeAreRenamedAndRetaggedApart) {
  testing_support::EngineFixture fx;
  GameObject* a = GameObject::Create("Body");
  GameObject* b = GameObject::Create("Body");
  a->set_name("Eyes");
  a->set_tag("Measure Highlight");
  EXPECT_EQ(a->name(), "Eyes");
  EXPECT_EQ(b->name(), "Body");
  EXPECT_TRUE(a->CompareTag("Measure Highlight"));
  EXPECT_TRUE(b->CompareTag("Untagged"));
  EXPECT_EQ(GameObject::FindWithTag("Measure Highlight"), a);
  GameObject* copy = GameObject::Instantiate(*a);
  EXPECT_EQ(copy->name(), "Eyes(Clone)");
  EXPECT_EQ(copy->tag(), "Measure Highlight");
}

// Components built together wake after the construction; handles taken during it, after it, or
// never all see the destroy.
TEST(ObjectIdentity, HandlesTakenBeforeOrAfterAConstructionSeeTheDestroy) {
  testing_support::EngineFixture fx;
  GameObject* go = nullptr;
  Ref<Marker> during;
  {
    ConstructionScope scope;
    go = GameObject::Create("built");
    // The scope is still open, so this handle is made before the component wakes; leaving the
    // block wakes both markers.
    during = go->AddComponent<Marker>();
    go->AddComponent<Marker>();
  }
  ASSERT_TRUE(during);
  EXPECT_TRUE(during->isActiveAndEnabled());
  Ref<Marker> after(go->GetComponents<Marker>().back());
  Ref<GameObject> object(go);
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->isActiveAndEnabled());
  Object::Destroy(go);
  fx.Step();
  EXPECT_FALSE(during);
  EXPECT_FALSE(after);
  EXPECT_FALSE(object);
  EXPECT_EQ(after, nullptr);
}
