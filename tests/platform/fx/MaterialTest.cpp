/*
 * Checks which material a renderer draws with and when it gets a copy of its own, then how its
 * mesh, primitive and strip replace one another. Materials are held by shared pointer, so the
 * tests compare pointers to tell a copy from the same object and compare colours to see whom an
 * edit reaches. GetMaterial() is the call that may copy, while GetSharedMaterial() hands out what
 * the renderer currently uses.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"

using namespace engine;

namespace {

// The engine is declared first because the scene reference is initialised from it, and members are
// built in declaration order.
struct Fixture {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("fx", 0);
  MeshRenderer* Renderer(const char* name) {
    return CreatePrimitive(scene, PrimitiveType::Sphere, name)->GetComponent<MeshRenderer>();
  }
};

const Vec4 kRed(1, 0, 0, 1);
const Vec4 kBlue(0, 0, 1, 1);

}  // namespace

TEST(Material, OwnMaterialIsCopiedOnFirstUseAndOnlyOnce) {
  Fixture f;
  auto shared = Material::Create(kBlue, "Body");
  MeshRenderer* a = f.Renderer("a");
  MeshRenderer* b = f.Renderer("b");
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  const std::shared_ptr<Material> own = a->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_TRUE(a->HasOwnMaterial());
  EXPECT_EQ(a->GetMaterial(), own) << "a second call must not copy again";
  EXPECT_EQ(a->GetSharedMaterial(), own) << "after the copy the renderer draws with it";

  own->SetColor(kRed);
  EXPECT_EQ(shared->Color(), kBlue) << "colouring the own copy must leave the shared material alone";
  EXPECT_EQ(b->GetSharedMaterial()->Color(), kBlue);
  EXPECT_EQ(b->GetSharedMaterial(), shared) << "reading another renderer's shared material copies nothing";
  EXPECT_FALSE(b->HasOwnMaterial());
}

TEST(Material, ChangingTheSharedMaterialReachesEveryoneWhoShares) {
  Fixture f;
  auto shared = Material::Create(kBlue);
  MeshRenderer* a = f.Renderer("a");
  MeshRenderer* b = f.Renderer("b");
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // GetSharedMaterial() returns the shared object and not a copy, so an edit through one renderer
  // shows on the other. Through GetMaterial() it would have stayed with "a".
  a->GetSharedMaterial()->SetColor(kRed);
  EXPECT_EQ(b->GetSharedMaterial()->Color(), kRed);
}

TEST(Material, AssigningASharedMaterialEndsTheOwnCopy) {
  Fixture f;
  MeshRenderer* a = f.Renderer("a");
  a->GetMaterial()->SetColor(kRed);
  // The indicator pattern: a new material copied from the shared one becomes the shared one.
  auto fresh = std::make_shared<Material>(*a->GetSharedMaterial());
  fresh->SetColor(kBlue);
  // "a" had an own red material until now. Assigning a shared one drops it and clears the own
  // flag, so the next GetMaterial() has to copy again, this time from the blue one.
  a->SetSharedMaterial(fresh);
  EXPECT_FALSE(a->HasOwnMaterial());
  EXPECT_EQ(a->GetSharedMaterial(), fresh);
  EXPECT_NE(a->GetMaterial(), fresh) << "the next own material is a copy again";
  EXPECT_EQ(a->GetMaterial()->Color(), kBlue);
}

TEST(Material, NewRenderersShareTheDefaultWithoutTouchingIt) {
  Fixture f;
  MeshRenderer* a = f.Renderer("a");
  MeshRenderer* b = f.Renderer("b");
  EXPECT_EQ(a->GetSharedMaterial(), Material::Default());
  // The default material is reached through a static accessor rather than the fixture, so the test
  // compares with the colour found here instead of assuming one.
  const Vec4 before = Material::Default()->Color();
  a->GetMaterial()->SetColor(kRed);
  b->SetSharedMaterial(nullptr);
  EXPECT_EQ(Material::Default()->Color(), before);
  EXPECT_EQ(b->GetSharedMaterial(), Material::Default()) << "nullptr means the default material";
}

TEST(Material, SetMaterialIsTakenAsOwnWithoutACopy) {
  Fixture f;
  MeshRenderer* a = f.Renderer("a");
  auto mine = Material::Create(kRed);
  a->SetMaterial(mine);
  // The same pointer comes back: SetMaterial() marks the material as the renderer's own, so
  // GetMaterial() sees no need to copy.
  EXPECT_EQ(a->GetMaterial(), mine);
}

TEST(MeshRendererTest, MeshReplacesPrimitiveAndPrimitiveReplacesMesh) {
  Fixture f;
  MeshRenderer* r = f.Renderer("a");
  ASSERT_NE(r->GetMesh(), nullptr);
  // An empty mesh is enough, since only the pointer is compared.
  auto mesh = std::make_shared<const Mesh>();
  r->SetMesh(mesh);
  EXPECT_EQ(r->GetMesh(), mesh);
  r->SetPrimitive(PrimitiveType::Box);
  EXPECT_NE(r->GetMesh(), mesh);
  // None clears the mesh, so a renderer can end up with a null GetMesh() and callers have to allow
  // for it.
  r->SetPrimitive(PrimitiveType::None);
  EXPECT_EQ(r->GetMesh(), nullptr);
}

TEST(MeshRendererTest, AStripNeedsTwoPoints) {
  Fixture f;
  MeshRenderer* r = f.Renderer("rope");
  // A single point has no segment to draw, so the strip counts as absent rather than as an error.
  r->SetStrip({Vec3(0.0f)}, 0.1f);
  EXPECT_FALSE(r->DrawsStrip());
  r->SetStrip({Vec3(0.0f), Vec3(1.0f)}, 0.1f);
  EXPECT_TRUE(r->DrawsStrip());
  r->ClearStrip();
  EXPECT_FALSE(r->DrawsStrip());
}
