#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RememberedCast.h"

using namespace engine;

namespace {

struct Group : Component {};
struct FadingGroup : Group {};  // a Group by inheritance
struct Other : Component {};
// Component is not the first base: the Group inside lies at an offset from the object's start.
struct Mixin {
  virtual ~Mixin() = default;
  double payload[3] = {1, 2, 3};
};
struct MixedGroup : Mixin, Group {};

template <int N> struct Many : Component {};  // classes enough to share slots of the table

template <int... N> void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Many<N>>()), ...);
}

}  // namespace

TEST(RememberedCast, AnswersAsDynamicCastDoesEveryTimeItIsAsked) {
  std::vector<std::unique_ptr<Component>> objects;
  objects.push_back(std::make_unique<Group>());
  objects.push_back(std::make_unique<FadingGroup>());
  objects.push_back(std::make_unique<Other>());
  objects.push_back(std::make_unique<MixedGroup>());
  AddMany(objects, std::make_integer_sequence<int, 150>());
  objects.push_back(std::make_unique<Group>());
  objects.push_back(std::make_unique<MixedGroup>());
  // Asked three times over: the first answer is dynamic_cast's own, the later ones remembered
  // (or asked again where another class took the slot meanwhile).
  for (int round = 0; round < 3; ++round) {
    for (const auto& o : objects) {
      Component* c = o.get();
      const Component* k = o.get();
      EXPECT_EQ(RememberedCast<Group>(c), dynamic_cast<Group*>(c)) << typeid(*c).name() << " round " << round;
      EXPECT_EQ(RememberedCast<const Group>(k), dynamic_cast<const Group*>(k)) << typeid(*k).name();
      EXPECT_EQ(RememberedCast<FadingGroup>(c), dynamic_cast<FadingGroup*>(c)) << typeid(*c).name();
      EXPECT_EQ(RememberedCast<Many<7>>(c), dynamic_cast<Many<7>*>(c)) << typeid(*c).name();
    }
  }
  Component* none = nullptr;
  EXPECT_EQ(RememberedCast<Group>(none), nullptr);
}

TEST(RememberedCast, FindsABaseThatDoesNotStartTheObject) {
  MixedGroup mixed;
  Component* c = &mixed;
  Group* expected = &mixed;
  ASSERT_NE(static_cast<void*>(c), static_cast<void*>(&mixed)) << "the fixture needs a base at an offset";
  for (int round = 0; round < 2; ++round) {
    Group* g = RememberedCast<Group>(c);
    ASSERT_EQ(g, expected);
    EXPECT_EQ(static_cast<MixedGroup*>(g)->payload[2], 3.0);
  }
}
