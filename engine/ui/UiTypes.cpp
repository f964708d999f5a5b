#include "engine/ui/UiTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ImageData.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressedLook.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Registers a data-asset kind whose records name another file in a string
// field: the record loads as usual, then the named file loads as a
// dependency, so a font or sprite that names a missing or broken file fails
// with the place that names it.
template <class T>
void RegisterRecordNamingFile(const std::string& kind, const std::type_info& fileType, std::string T::*field,
                              const char* jsonPath, bool optional) {
  AssetLoaders::RegisterRecord<T>(kind);
  AssetKind withFile = *AssetLoaders::FindByName(kind);
  auto readRecord = withFile.load;
  withFile.load = [readRecord, &fileType, field, jsonPath, optional](AssetLoadContext& ctx) -> std::shared_ptr<void> {
    std::shared_ptr<void> record = readRecord(ctx);
    if (!record || !ctx.errors.empty()) return record;
    const std::string& file = static_cast<T*>(record.get())->*field;
    if (file.empty() && optional) return record;
    if (file.empty()) {
      ctx.Error(jsonPath, "names no file");
      return nullptr;
    }
    if (!ctx.db.LoadDependency(fileType, file, ctx.path, jsonPath, ctx.errors)) return nullptr;
    return record;
  };
  AssetLoaders::Register(std::move(withFile));
}

}  // namespace

void RegisterUiTypes() {
  RegisterType<RectTransform>("RectTransform");
  RegisterType<Canvas>("Canvas");
  RegisterType<CanvasGroup>("CanvasGroup");
  RegisterType<Image>("Image");
  RegisterType<Text>("Text");
  RegisterType<Button>("Button");
  RegisterType<PressedLook>("PressedLook");
  RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  // TrueType files load baked into an atlas; "Font" and "Sprite" records name them and images.
  AssetLoaders::Register(AssetKind{"TrueTypeFont", &typeid(FontAtlas), {".ttf"},
                                   [](AssetLoadContext& ctx) -> std::shared_ptr<void> {
                                     std::vector<unsigned char> bytes(ctx.bytes.begin(), ctx.bytes.end());
                                     std::string problem;
                                     auto atlas = FontAtlas::FromMemory(std::move(bytes), ctx.path,
                                                                        FontAtlas::kBakedHeight, &problem);
                                     if (!atlas) ctx.Error("", "not a usable TrueType font: " + problem);
                                     return atlas;
                                   }});
  RegisterRecordNamingFile<Font>("Font", typeid(FontAtlas), &Font::file, "/fields/file", false);
  RegisterRecordNamingFile<Sprite>("Sprite", typeid(ImageData), &Sprite::texture, "/fields/texture", false);
}

}  // namespace Engine
