#pragma once
// Font: a data asset naming a font file. The renderer rasterises it.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

namespace Engine {

struct Font {
  std::string file;          // asset path of the TrueType file
  std::string boldFile;      // optional bold face; empty = synthesised bold
  int32_t pixelSize = 64;    // size the glyphs are rasterised at

  void VisitFields(FieldVisitor& v) {
    v.Field("file", file);
    v.Field("boldFile", boldFile);
    v.Field("pixelSize", pixelSize);
  }
};

}  // namespace Engine
