/*
 * Text becomes a mesh in three layers: Load fetches the file's bytes, Parse turns a failure into a
 * logged message, and Read does the conversion. Read sends the parts and then the raw triangles
 * through one MeshBuilder. The helpers carry the JSON pointer of the value they look at, so a
 * failure deep inside a part still knows its place when it is thrown up to Read.
 */
#include "engine/render/MeshFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/JsonFieldReader.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine {
namespace {
using nlohmann::json;

// Thrown only inside this file, caught by Read: the reader stops at the
// first mistake and reports its place as a JSON pointer.
struct MeshFileError {
  std::string where, what;
};

// Extends a pointer by one array step: "/parts" with index 2 becomes "/parts/2".
std::string At(const std::string& where, size_t index) { return where + "/" + std::to_string(index); }
std::string At(const std::string& where, std::string_view key) { return JsonPointerAppend(where, key); }

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw MeshFileError{where, what}; }

// Integers and fractions both pass; a numeric string such as "1" does not, since it is checked
// before the conversion.
float Number(const json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "a number");
  return j.get<float>();
}

Vector3 Vec3(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3) Fail(where, "an array of 3 numbers");
  return {Number(j[0], At(where, 0)), Number(j[1], At(where, 1)), Number(j[2], At(where, 2))};
}

// Three numbers give an opaque colour, because alpha falls back to 1.
Color Rgba(const json& j, const std::string& where) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(where, "an array of 3 or 4 numbers 0..1");
  Color c{Number(j[0], At(where, 0)), Number(j[1], At(where, 1)), Number(j[2], At(where, 2)),
          j.size() == 4 ? Number(j[3], At(where, 3)) : 1.0f};
  return c;
}

// Rejecting unknown keys makes a misspelling such as "colour" an error instead of a silently used
// default. The value must already be known to be an object, as keys exist only there.
void CheckKeys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) Fail(At(where, it.key()), "no such field");
  }
}

void ReadPart(const json& p, const std::string& where, MeshBuilder& out) {
  if (!p.is_object()) Fail(where, "an object");
  CheckKeys(p, {"shape", "size", "position", "rotation", "color", "segments"}, where);
  // The contains test has to come first: indexing a const json object with a missing key is
  // undefined.
  if (!p.contains("shape") || !p["shape"].is_string()) Fail(At(where, "shape"), "box, sphere, cylinder, capsule, cone or plane");
  PrimitiveType type;
  if (!PrimitiveMesh::ParseType(p["shape"].get<std::string>(), type))
    Fail(At(where, "shape"), "box, sphere, cylinder, capsule, cone or plane, not \"" + p["shape"].get<std::string>() + "\"");
  Vector3 size = p.contains("size") ? Vec3(p["size"], At(where, "size")) : Vector3::One();
  Vector3 pos = p.contains("position") ? Vec3(p["position"], At(where, "position")) : Vector3::Zero();
  Vector3 rot = p.contains("rotation") ? Vec3(p["rotation"], At(where, "rotation")) : Vector3::Zero();
  Color color = p.contains("color") ? Rgba(p["color"], At(where, "color")) : Color::White();
  int segments = 12;
  if (p.contains("segments")) {
    // The type test comes before the range test, so 12.5 is refused rather than cut to 12.
    if (!p["segments"].is_number_integer() || p["segments"].get<int>() < 3 || p["segments"].get<int>() > 64)
      Fail(At(where, "segments"), "a whole number 3..64");
    segments = p["segments"].get<int>();
  }
  auto mesh = PrimitiveMesh::Create(type, size, color, segments);
  // The size is already built into the primitive's vertices, so the matrix scales by one. It turns
  // the part about its own centre and then moves it to the position.
  out.Append(*mesh, Matrix4x4::TRS(pos, Quaternion::Euler(rot), Vector3::One()));
}

void ReadTriangles(const json& root, MeshBuilder& out) {
  // Any one of the three keys makes both vertices and triangles required, so "colors" alone is
  // reported at /vertices.
  if (!root.contains("vertices") && !root.contains("triangles") && !root.contains("colors")) return;
  if (!root.contains("vertices") || !root["vertices"].is_array()) Fail("/vertices", "an array of [x, y, z]");
  if (!root.contains("triangles") || !root["triangles"].is_array()) Fail("/triangles", "an array of vertex indices");
  Mesh raw;
  const json& vs = root["vertices"];
  for (size_t i = 0; i < vs.size(); ++i) raw.positions.push_back(Vec3(vs[i], At("/vertices", i)));
  if (root.contains("colors")) {
    const json& cs = root["colors"];
    if (!cs.is_array() || cs.size() != vs.size())
      Fail("/colors", "one colour per vertex (" + std::to_string(vs.size()) + ")");
    for (size_t i = 0; i < cs.size(); ++i) raw.colors.push_back(Rgba(cs[i], At("/colors", i)));
  }
  const json& ts = root["triangles"];
  // Seven indices are refused here. An empty list passes and adds nothing, leaving the vertex
  // count test in Read to decide.
  if (ts.size() % 3 != 0) Fail("/triangles", "three indices per triangle, not " + std::to_string(ts.size()));
  std::vector<uint32_t> idx;
  for (size_t i = 0; i < ts.size(); ++i) {
    std::string w = At("/triangles", i);
    // Comparing as signed 64-bit keeps a negative index from wrapping into a large unsigned one.
    // With 8 vertices the accepted range is 0 to 7.
    if (!ts[i].is_number_integer() || ts[i].get<int64_t>() < 0 || ts[i].get<int64_t>() >= static_cast<int64_t>(vs.size()))
      Fail(w, "a vertex index 0.." + std::to_string(static_cast<int64_t>(vs.size()) - 1));
    idx.push_back(ts[i].get<uint32_t>());
  }
  raw.submeshes.push_back(std::move(idx));
  // The indices are already checked, so Append skips none of them. It also gives the triangles
  // their own vertices and face normals, which raw does not have.
  out.Append(raw, Matrix4x4::Identity());
}

// Returns null so that a caller can report and leave in one statement.
std::shared_ptr<Mesh> Report(const std::string& message, std::string* error) {
  Log::Error(message);
  if (error) *error = message;
  return nullptr;
}

}  // namespace

std::shared_ptr<Mesh> MeshFile::Read(const std::string& text, const std::string& name, Problem& problem) {
  // With the last argument false, bad syntax yields a discarded value instead of an exception.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    problem = {"", "not valid JSON"};
    return nullptr;
  }
  try {
    if (!root.is_object()) Fail("", "an object with \"parts\" and/or \"vertices\"/\"triangles\"");
    CheckKeys(root, {"kind", "name", "parts", "vertices", "colors", "triangles"}, "");
    MeshBuilder builder;
    if (root.contains("parts")) {
      if (!root["parts"].is_array()) Fail("/parts", "an array of parts");
      for (size_t i = 0; i < root["parts"].size(); ++i) ReadPart(root["parts"][i], At("/parts", i), builder);
    }
    ReadTriangles(root, builder);
    // Catches text that is well formed but draws nothing, such as an empty parts array.
    if (builder.VertexCount() == 0) Fail("", "at least one part or triangle");
    // A name that is not a string is passed over, not reported; the caller's name is used.
    std::string meshName = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : name;
    return builder.Build(meshName);
  } catch (const MeshFileError& e) {
    problem = {e.where, "expected " + e.what};
    return nullptr;
  }
}

std::shared_ptr<Mesh> MeshFile::Parse(const std::string& text, const std::string& source, std::string* error) {
  Problem problem;
  // The source doubles as the mesh's fallback name.
  std::shared_ptr<Mesh> mesh = Read(text, source, problem);
  if (mesh) return mesh;
  // A bad size in the first part of a.mesh.json reads "a.mesh.json:/parts/0/size: expected an
  // array of 3 numbers". A problem with the whole text shows "/" as its place.
  return Report(source + ":" + (problem.jsonPath.empty() ? "/" : problem.jsonPath) + ": " + problem.message, error);
}

std::shared_ptr<Mesh> MeshFile::Load(const std::string& path, std::string* error) {
  // Binary mode hands the bytes on without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Report("cannot read the mesh file \"" + path + "\"", error);
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

}  // namespace Engine
