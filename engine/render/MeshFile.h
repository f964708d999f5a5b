#pragma once
// MeshFile: authored shapes in a small JSON format (content/meshes/*.mesh.json).
//
//   {
//     "kind": "Mesh",                        lets the asset database load it (AssetRef<Mesh>)
//     "name": "Guard",                       optional
//     "parts": [                             optional: primitives, placed and coloured
//       { "shape": "capsule",                box|sphere|cylinder|capsule|cone|plane
//         "size": [0.6, 1.2, 0.6],           as PrimitiveMesh::Create reads it; default [1,1,1]
//         "position": [0, 0.9, 0],           default [0,0,0]
//         "rotation": [0, 0, 0],             Euler degrees; default [0,0,0]
//         "color": [0.2, 0.3, 0.8],          RGB or RGBA 0..1; default white
//         "segments": 10 }                   round shapes only; default 12
//     ],
//     "vertices": [[x, y, z], ...],          optional: raw triangles, in mesh space
//     "colors": [[r, g, b], ...],            optional, one per vertex
//     "triangles": [0, 1, 2, ...]            vertex indices, three per triangle
//   }
//
// Both kinds may appear; everything ends up in one flat-shaded mesh. A file
// that breaks these rules loads as nothing, with an error naming the file,
// the JSON pointer and what was expected.
#include <memory>
#include <string>

#include "engine/core/Mesh.h"

namespace Engine {

class MeshFile {
 public:
  // What is wrong with a mesh text: where (a JSON pointer, empty for the
  // whole text) and what was expected.
  struct Problem {
    std::string jsonPath;
    std::string message;
  };

  // Null on error; `error` (when given) receives the message that is also
  // logged, "file:/json/pointer: message".
  static std::shared_ptr<Mesh> Load(const std::string& path, std::string* error = nullptr);
  // `source` names the text in messages (a file name).
  static std::shared_ptr<Mesh> Parse(const std::string& text, const std::string& source, std::string* error = nullptr);
  // Null with `problem` filled on error; logs nothing (the asset loader
  // reports the problem at its place). `name` is the mesh's name when the
  // text gives none.
  static std::shared_ptr<Mesh> Read(const std::string& text, const std::string& name, Problem& problem);
};

}  // namespace Engine
