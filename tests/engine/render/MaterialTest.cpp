/*
 * Covers where a material's values come from and who shares them. A lookup goes to the material's
 * own value first, then to the shader's default, then to zero. Copying a material, or asking a
 * renderer for its own, gives a separate object whose changes leave the source alone, while
 * property blocks are kept per renderer and per slot beside the material. Only the renderer test
 * needs a running engine, so only it creates a driver.
 */
#include "engine/core/SceneObject.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Material;
using engine::Vector4;

TEST(MaterialTest, ValuesComeFromTheMaterialThenTheShaderDefault) {
    engine::Shader::Definition definition;
    definition.name = "Test/Defaults";
    definition.renderQueue = 3050;
    // Defaults are held as four numbers whatever the type; a Float property reads the first, here
    // 0.5.
    definition.properties = {{"_Depth", engine::ShaderPropertyType::Float, {0.5f, 0, 0, 0}},
                             {"_Tint", engine::ShaderPropertyType::Vector, {1, 0, 0, 1}}};
    auto material = Material::Create(engine::Shader::Create(definition));
    EXPECT_FLOAT_EQ(material->GetFloat("_Depth"), 0.5f);
    EXPECT_EQ(material->GetColor("_Tint"), Color(1, 0, 0, 1));
    // An undeclared name reads as zero rather than failing, so HasProperty is the way to tell it
    // from a real 0.
    EXPECT_FLOAT_EQ(material->GetFloat("_Unknown"), 0.0f);
    EXPECT_TRUE(material->HasProperty("_Depth"));
    EXPECT_FALSE(material->HasProperty("_Unknown"));
    material->SetFloat("_Depth", 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Depth"), 0.25f);
    EXPECT_EQ(material->renderQueue(), 3050);
    material->SetRenderQueue(3100);
    EXPECT_EQ(material->renderQueue(), 3100);
    // A queue of -1 removes the material's own value, and the shader's 3050 shows through again.
    material->SetRenderQueue(-1);
    EXPECT_EQ(material->renderQueue(), 3050);
    EXPECT_EQ(engine::Shader::Find("Test/Defaults"), material->shader());
    EXPECT_EQ(engine::Shader::Find("No/Such"), nullptr);
}

TEST(MaterialTest, CopiesAreIndependentAndHaveTheirOwnIds) {
    auto base = Material::Create();
    base->SetColor(Color(0, 0, 1, 1));
    Material copy(*base);
    EXPECT_NE(copy.instanceId(), base->instanceId());
    EXPECT_EQ(copy.color(), Color(0, 0, 1, 1));
    copy.SetColor(Color(1, 1, 0, 1));
    EXPECT_EQ(base->color(), Color(0, 0, 1, 1));
    // Tiling lives with the texture's name and keeps the other half when one is set.
    copy.SetTextureScale("_MainTex", {4, 1});
    // Scale fills x and y of _MainTex_ST and offset fills z and w, so this call must leave the 4
    // and 1 set before it: (4, 1, 0.5, 0).
    copy.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(copy.GetTextureScale("_MainTex"), engine::Vector2(4, 1));
    EXPECT_EQ(copy.GetVector("_MainTex_ST"), Vector4(4, 1, 0.5f, 0));
    EXPECT_EQ(base->GetTextureScale("_MainTex"), engine::Vector2(1, 1));
}

TEST(MaterialTest, RenderersShareMaterialsUntilTheyAskForTheirOwn) {
    engine::HeadlessDriver driver;
    auto shared = Material::Create();
    auto* a = engine::SceneObject::Create("a")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::SceneObject::Create("b")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call to material() gives the renderer its own copy. Comparing addresses below
    // shows that a second call returns the same reference instead of copying again.
    const auto& own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(&a->material(), &own);  // made once
    own->SetColor(Color::Red());
    // The red went to the copy alone, so the other renderer still sees the shared material's
    // untouched white.
    EXPECT_EQ(b->sharedMaterial()->color(), Color::White());

    // A slot's own block wins over the every-slot block.
    engine::MaterialPropertyBlock all;
    all.SetFloat("_Depth", 1);
    engine::MaterialPropertyBlock second;
    second.SetFloat("_Depth", 2);
    b->SetPropertyBlock(all);
    // The second argument picks the slot. Slot 0 has no block of its own and falls back to the
    // every-slot value 1, while slot 1 reads 2.
    b->SetPropertyBlock(second, 1);
    EXPECT_FLOAT_EQ(b->PropertyBlockFor(0)->GetFloat("_Depth"), 1);
    EXPECT_FLOAT_EQ(b->PropertyBlockFor(1)->GetFloat("_Depth"), 2);
    engine::MaterialPropertyBlock read;
    b->GetPropertyBlock(read, 1);
    EXPECT_FLOAT_EQ(read.GetFloat("_Depth"), 2);
    EXPECT_TRUE(b->HasPropertyBlock());
    EXPECT_FALSE(a->HasPropertyBlock());
    // With no block set the lookup gives null, so a caller has to check before reading from it.
    EXPECT_EQ(a->PropertyBlockFor(0), nullptr);
}
