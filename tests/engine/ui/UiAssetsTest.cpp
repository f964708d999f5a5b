/*
 * Loads fonts and sprites from small JSON assets held in memory, checks the errors for bad
 * references, and follows one sprite to the quad drawn for it. SetUp registers the types and adds
 * a good image and two bad fonts to the database, and the tests add JSON files that name them. The
 * drawing test then steps the runtime and reads the resulting quads from the screen draw list.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"
#include "support/TinyFont.h"

using namespace Engine;

namespace {

// A 4 x 2 PNG: top row red, green, blue, white; bottom row black.
std::string TinyPng() {
  const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                              0,   0, 0, 255, 0, 0,   0, 255, 0, 0, 0,   255, 0,   0,   0,   255};
  std::string out;
  // The writer hands its output to the callback, possibly in several pieces, so each piece is
  // appended to the string passed as context. The final 16 is the row stride: 4 pixels of 4 bytes.
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<size_t>(size)); },
                         &out, 4, 2, 4, px, 16);
  return out;
}

class UiAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterAssetTypes();
    RegisterUiTypes();
    // Many cases here fail on purpose, and their errors would only fill the log.
    db.SetLogErrors(false);
    db.AddMemoryFile("sprites/tiny.png", TinyPng());
    db.AddMemoryFile("fonts/junk.ttf", "not a font at all");
    // A valid header whose directory claims more tables than the file holds.
    TestSupport::FontBytes broken = TestSupport::TinyFont().Build();
    // In a TrueType header the 16-bit table count sits at byte offset 4, so this overwrites only
    // the count and leaves the rest of the font as built.
    TestSupport::TinyFont::Put16(broken, 4, 4000);
    db.AddMemoryFile("fonts/broken.ttf", std::string(broken.begin(), broken.end()));
  }
  // Must be declared before db, whose initialiser asks this runtime for its database.
  Runtime rt;
  AssetDatabase& db = rt.Get<AssetDatabase>();
};

TEST_F(UiAssetsTest, FontsAndSpritesLoadWithTheFilesTheyName) {
  // SetUp adds no memory file with this font's name, so the database has to find it elsewhere.
  db.AddMemoryFile("f.json", R"({"kind": "Font", "fields": {"file": "fonts/DejaVuSans.ttf", "pixelSize": 48}})");
  db.AddMemoryFile("s.json", R"({"kind": "Sprite", "fields": {"texture": "sprites/tiny.png", "rect": [2, 0, 2, 2]}})");
  auto font = db.Load<Font>("f.json");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pixelSize, 48);
  EXPECT_TRUE(db.Load<FontAtlas>(font->file)) << "the font file itself loads as an atlas";
  ASSERT_TRUE(db.Load<Sprite>("s.json"));
}

TEST_F(UiAssetsTest, AFontOrSpriteNamingAMissingOrBrokenFileFailsAtThatField) {
  struct Case {
    const char* json;
    const char* jsonPath;
    // Text the formatted error must contain. An empty string is found in any text, so those cases
    // check only the file and the field.
    const char* message;
  };
  const Case cases[] = {
      {R"({"kind": "Font", "fields": {"file": "fonts/missing.ttf"}})", "/fields/file", "missing"},
      {R"({"kind": "Font", "fields": {"file": "fonts/junk.ttf"}})", "/fields/file", ""},
      {R"({"kind": "Font", "fields": {"file": "fonts/broken.ttf"}})", "/fields/file",
       "fonts/broken.ttf:/: not a usable TrueType font: the table directory of 4000 tables"},
      {R"({"kind": "Font", "fields": {}})", "/fields/file", "names no file"},
      {R"({"kind": "Font", "fields": {"file": "sprites/tiny.png"}})", "/fields/file", ""},
      {R"({"kind": "Sprite", "fields": {"texture": "sprites/none.png"}})", "/fields/texture", ""},
      {R"({"kind": "Sprite", "fields": {"texture": "fonts/junk.ttf"}})", "/fields/texture", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A path of its own for each case (case0.json, case1.json and so on) keeps a load from meeting
    // an earlier case's file, and lets the error's file be checked exactly.
    std::string path = "case" + std::to_string(n++) + ".json";
    db.AddMemoryFile(path, c.json);
    AssetErrors errors = db.LoadAny(path);
    // Stops here when nothing failed, because the lines below index the first error.
    ASSERT_FALSE(errors.empty());
    // The error is expected at the JSON asset and the field holding the reference, even when the
    // fault lies inside the font it names; the font's own message then appears in the text.
    EXPECT_EQ(errors[0].file, path);
    EXPECT_EQ(errors[0].jsonPath, c.jsonPath);
    EXPECT_NE(errors[0].Format().find(c.message), std::string::npos) << errors[0].Format();
  }
}

TEST_F(UiAssetsTest, ImagesDrawTheirSpritesRegionOfTheTexture) {
  db.AddMemoryFile("s.json", R"({"kind": "Sprite", "fields": {"texture": "sprites/tiny.png", "rect": [2, 0, 2, 2]}})");
  Screen::SetSize(1080, 1920);
  RectTransform& root = RectTransform::NewObject("Canvas");
  root.GetGameObject().AddComponent<Canvas>();
  auto* image = RectTransform::NewObject("Icon", &root).GetGameObject().AddComponent<Image>();
  image->sprite = AssetRef<Sprite>(db.Load<Sprite>("s.json"), "s.json");
  rt.Step(1.0f / 60.0f);
  const auto& quads = ScreenDrawList::Of(rt).Quads();
  ASSERT_EQ(quads.size(), 1u);
  ASSERT_TRUE(quads[0].texture);
  const Texture2D& tex = *quads[0].texture;
  ASSERT_EQ(tex.Width(), 4);
  ASSERT_EQ(tex.Height(), 2);
  // Texture rows run bottom to top: the file's top row is the texture's row 1.
  EXPECT_EQ(tex.Pixels()[(1 * 4 + 0) * 4 + 0], 255) << "red at the top left";
  // The index is (row * width + column) * 4 + channel, so the red byte of column 0 is at 16 in row
  // 1 and at 0 in row 0.
  EXPECT_EQ(tex.Pixels()[(0 * 4 + 0) * 4 + 0], 0) << "black at the bottom left";
  // The region x 2..4 of 4: u from 0.5 to 1, the whole height.
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
  // The bounds start inverted, low at 1 and high at 0, so corner values within 0 to 1 replace them
  // whatever order the corners come in.
  for (Vector2 uv : quads[0].cornerUvs) u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x), v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
  EXPECT_FLOAT_EQ(u0, 0.5f);
  EXPECT_FLOAT_EQ(u1, 1.0f);
  EXPECT_FLOAT_EQ(v0, 0.0f);
  EXPECT_FLOAT_EQ(v1, 1.0f);
  rt.Step(1.0f / 60.0f);
  EXPECT_EQ(ScreenDrawList::Of(rt).Quads()[0].texture.get(), &tex) << "converted once, reused";
}

}  // namespace
