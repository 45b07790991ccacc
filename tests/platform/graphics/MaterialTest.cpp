/*
 * Checks that a material's texture slots are fixed when it is made, that a copy has slots of its
 * own, and that binding from JSON either produces a material or reports what is wrong. The binding
 * tests go through the local Bind helper, which parses the text and passes it to FieldTraits with
 * a context that finds no nodes.
 */
#include "platform/graphics/Material.h"

#include <gtest/gtest.h>

#include "platform/graphics/GraphicsFields.h"
#include "platform/scene/ReflectJson.h"

namespace {
class NoNodes : public SceneBindContext {
 public:
  Node* ResolveNode(const std::string& path, std::string& error) override {
    error = "no node '" + path + "'";
    return nullptr;
  }
};

// The pointer is taken by reference because a successful bind replaces it. The text must be
// well-formed JSON, since parse throws otherwise; the error cases are therefore valid JSON with
// unsuitable content.
std::string Bind(std::shared_ptr<Material>& material, const char* json) {
  NoNodes context;
  return FieldTraits<std::shared_ptr<Material>>::Bind(material, nlohmann::json::parse(json), context);
}
}  // namespace

TEST(Material, HasOnlyTheTextureSlotsItWasMadeWith) {
  Material material("Canvas", {"_MainTex", "_MaskTex"});
  auto picture = std::make_shared<Texture2D>(4, 4);
  EXPECT_TRUE(material.HasProperty("_MainTex"));
  EXPECT_TRUE(material.HasProperty("_MaskTex"));
  EXPECT_FALSE(material.HasProperty("_Color"));
  EXPECT_EQ(material.GetTexture("_MaskTex"), nullptr);  // an empty slot

  material.SetTexture("_MaskTex", picture);
  // Setting a slot the material was not made with is ignored and does not create it, while
  // _MainTex stays empty because nothing was put there.
  material.SetTexture("_Detail", picture);
  EXPECT_EQ(material.GetTexture("_MaskTex"), picture);
  EXPECT_FALSE(material.HasProperty("_Detail"));
  EXPECT_EQ(material.GetTexture("_Detail"), nullptr);
  EXPECT_EQ(material.mainTexture(), nullptr);
}

TEST(Material, ACopySharesTexturesButNotSlots) {
  Material original;
  auto picture = std::make_shared<Texture2D>(2, 2);
  original.SetTexture(Material::MainTexture, picture);
  Material copy = original;
  // Emptying the copy's slot must not reach the original, although both pointed to the same
  // texture until now.
  copy.SetTexture(Material::MainTexture, nullptr);
  EXPECT_EQ(original.mainTexture(), picture);
}

TEST(Material, BindsFromASceneObject) {
  // Starts out null, so the bind has to create the material. A null texture in the JSON still
  // declares its slot.
  std::shared_ptr<Material> material;
  ASSERT_EQ(Bind(material, R"({"name": "CanvasWithAlpha", "shader": "Canvas", "renderQueue": 3000,
                               "textures": {"_MainTex": null, "_MaskTex": null}})"),
            "");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->name, "CanvasWithAlpha");
  EXPECT_EQ(material->shader, "Canvas");
  EXPECT_EQ(material->renderQueue, 3000);
  EXPECT_TRUE(material->HasProperty("_MaskTex"));
  EXPECT_FALSE(material->HasProperty("_Other"));
}

TEST(Material, BindingNamesWhatIsWrong) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"("CanvasDefault")", "expected a material object"},
      {R"({"queue": 1})", "no setting 'queue'"},
      {R"({"renderQueue": "high"})", "'renderQueue': expected an integer"},
      {R"({"textures": ["_MainTex"]})", "'textures': expected an object"},
      {R"({"textures": {"_MainTex": 5}})", "texture '_MainTex': expected a texture path"},
      {R"({"textures": {"_MainTex": "../secret"}})", "not a plain path"},
  };
  for (const auto& c : cases) {
    // A second pointer to the same material shows that a failed bind leaves the target as it was,
    // rather than clearing or replacing it.
    auto kept = std::make_shared<Material>();
    std::shared_ptr<Material> material = kept;
    // Looks for the fragment anywhere in the message. The second Bind runs only when the check
    // fails, to print the full text.
    EXPECT_NE(Bind(material, c.json).find(c.message), std::string::npos) << c.json << " -> " << Bind(material, c.json);
    EXPECT_EQ(material, kept) << c.json;
  }
}
