/*
 * Fills a record's fields from JSON while the record visits itself. A stack of frames follows the
 * nesting: Read, BeginRecord and BeginList push one, and Locate finds each field in the top frame
 * by name or, in a list, by index. An absent field keeps its present value, and a bad one adds an
 * error and reading goes on, so one pass can report several mistakes. When a record ends, keys
 * that no visit asked for are reported. References are passed to the context, which knows how to
 * resolve them.
 */
#include "engine/assets/JsonFieldReader.h"

#include <cmath>
#include <limits>

namespace Engine {

using nlohmann::json;

// Adds one step to a JSON pointer. As '/' separates steps and '~' starts an escape, both are
// escaped inside a key: base "/a" with key "x/y~" gives "/a/x~1y~0".
std::string JsonPointerAppend(const std::string& base, std::string_view key) {
  std::string out = base;
  out += '/';
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonTypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_float: return "a fractional number";
    // The library keeps signed and unsigned integers as separate types, but an author sees just an
    // integer.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    default: return "an unsupported value";
  }
}

JsonFieldReader::JsonFieldReader(std::string file, FieldReadContext& context, AssetErrors& errors)
    : file_(std::move(file)), context_(context), errors_(errors) {}

void JsonFieldReader::Error(const std::string& path, const std::string& message) {
  errors_.push_back(AssetError{file_, path, message});
}

void JsonFieldReader::Mismatch(const std::string& path, const std::string& expected, const json& found) {
  Error(path, "expected " + expected + ", found " + JsonTypeName(found));
}

// The path of a field in the record being read, or of the record itself when `field` is null.
// Outside a record it starts from the document root.
std::string JsonFieldReader::FieldPath(const char* field) const {
  std::string path = frames_.empty() ? std::string() : frames_.back().path;
  if (field) path = JsonPointerAppend(path, field);
  return path;
}

void JsonFieldReader::FieldError(const char* field, const std::string& message) { Error(FieldPath(field), message); }

// Looks without marking the name as known, so asking about a key does not save it from the
// unknown-field check. A list has no keys to look up and gives false.
bool JsonFieldReader::GivesField(const char* field) {
  if (frames_.empty() || frames_.back().isList || !field) return false;
  auto it = frames_.back().node->find(field);
  return it != frames_.back().node->end() && !it->is_null();
}

// The path is worked out now, while the record's frame is on top, and kept by value. The context
// decides when the check runs: a data asset's context runs it at once.
void JsonFieldReader::CheckAfterReferences(const char* field, LateCheck check) {
  // The reader may be gone when the check runs; the error list is the load's.
  context_.AfterReferences([file = file_, path = FieldPath(field), check = std::move(check), &errors = errors_] {
    if (std::string message = check(); !message.empty()) errors.push_back(AssetError{file, path, message});
  });
}

// The frame points into `fields`, which must therefore outlive the visit. The unknown-key check
// has to follow `visit`, since the visit is what collects the known names.
void JsonFieldReader::Read(const json& fields, const std::string& jsonPath,
                           const std::function<void(FieldVisitor&)>& visit) {
  if (!fields.is_object()) {
    Mismatch(jsonPath, "an object of fields", fields);
    return;
  }
  frames_.push_back(Frame{&fields, jsonPath, false, {}});
  visit(*this);
  CheckUnknownKeys(frames_.back());
  frames_.pop_back();
}

// Null means the data does not give the field, and callers then leave their value alone. An
// explicit JSON null is found like any other value, so a plain field reports it as a mismatch.
const json* JsonFieldReader::Locate(const FieldInfo& f) {
  if (frames_.empty()) return nullptr;  // visited outside Read: nothing to read
  Frame& top = frames_.back();
  if (top.isList) return f.index < top.node->size() ? &(*top.node)[f.index] : nullptr;
  if (!f.name) return nullptr;
  // Noted even when the key is absent, so that the unknown-field message can list it among the
  // fields the record has. Only the pointer is kept, so the name must live as long as the frame.
  top.known.push_back(f.name);
  auto it = top.node->find(f.name);
  return it == top.node->end() ? nullptr : &*it;
}

// Call it only after Locate has found the field: it needs a frame on the stack and, in a record, a
// name.
std::string JsonFieldReader::PathOf(const FieldInfo& f) const {
  const Frame& top = frames_.back();
  if (top.isList) return top.path + "/" + std::to_string(f.index);
  return JsonPointerAppend(top.path, f.name);
}

// Reports each key of the record that no visit asked for. With known fields "x" and "y", a key "z"
// gives: unknown field "z" (fields here: x, y).
void JsonFieldReader::CheckUnknownKeys(const Frame& frame) {
  for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
    bool known = false;
    for (const char* k : frame.known)
      if (it.key() == k) known = true;
    if (known) continue;
    std::string list;
    for (const char* k : frame.known) list += (list.empty() ? "" : ", ") + std::string(k);
    Error(JsonPointerAppend(frame.path, it.key()),
          "unknown field \"" + it.key() + "\"" + (list.empty() ? " (this record has no fields)" : " (fields here: " + list + ")"));
  }
}

// Like the other leaves, changes `v` only when the value is right, so a default survives both an
// absent field and a bad one.
void JsonFieldReader::Leaf(const FieldInfo& f, bool& v) {
  const json* j = Locate(f);
  if (!j) return;
  if (!j->is_boolean()) return Mismatch(PathOf(f), "true or false", *j);
  v = j->get<bool>();
}

void JsonFieldReader::Leaf(const FieldInfo& f, int32_t& v) {
  const json* j = Locate(f);
  if (!j) return;
  // Tested first because is_number_integer is true for unsigned values too. Read as int64_t,
  // 18446744073709551615 would turn into -1 and pass the range test below.
  if (j->is_number_unsigned()) {
    uint64_t u = j->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return Error(PathOf(f), "expected an integer from -2147483648 to 2147483647, found " + j->dump());
    v = static_cast<int32_t>(u);
    return;
  }
  if (j->is_number_integer()) {
    int64_t i = j->get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      return Error(PathOf(f), "expected an integer from -2147483648 to 2147483647, found " + j->dump());
    v = static_cast<int32_t>(i);
    return;
  }
  // A number written with a fraction ends here, even 5.0.
  Mismatch(PathOf(f), "an integer", *j);
}

void JsonFieldReader::Leaf(const FieldInfo& f, float& v) {
  const json* j = Locate(f);
  if (!j) return;
  // Integers are accepted too, so 2 and 2.0 read the same.
  if (!j->is_number()) return Mismatch(PathOf(f), "a number", *j);
  double d = j->get<double>();
  // Checked as a double before narrowing, because converting a value beyond the float range, such
  // as 1e39, is undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return Error(PathOf(f), "expected a number within the range of a float, found " + j->dump());
  v = static_cast<float>(d);
}

void JsonFieldReader::Leaf(const FieldInfo& f, std::string& v) {
  const json* j = Locate(f);
  if (!j) return;
  if (!j->is_string()) return Mismatch(PathOf(f), "a string", *j);
  v = j->get<std::string>();
}

// Reads a list of minCount to maxCount numbers, stopping at the first bad one with an error at its
// index. `out` needs room for maxCount values and may be partly filled on failure, so callers pass
// a local array and copy it on success. `count` is set on success only.
bool JsonFieldReader::ReadNumbers(const json& value, const FieldInfo& f, size_t minCount, size_t maxCount,
                                  float* out, size_t& count, const char* what) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
    const std::string path = PathOf(f);
    std::string expected = std::string(what);
    Error(PathOf(f), "expected " + expected + ", found " + (value.is_array() ? "a list of " + std::to_string(value.size()) + " values" : JsonTypeName(value)));
    return false;
  }
  for (size_t i = 0; i < value.size(); ++i) {
    const json& e = value[i];
    if (!e.is_number()) {
      Mismatch(PathOf(f) + "/" + std::to_string(i), "a number", e);
      return false;
    }
    double d = e.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
      Error(PathOf(f) + "/" + std::to_string(i), "expected a number within the range of a float");
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  count = value.size();
  return true;
}

void JsonFieldReader::Leaf(const FieldInfo& f, Vector2& v) {
  const json* j = Locate(f);
  float n[2];
  size_t c;
  // `v` is assigned as a whole, so a bad second number does not leave a half-read vector.
  if (j && ReadNumbers(*j, f, 2, 2, n, c, "a vector [x, y]")) v = Vector2{n[0], n[1]};
}

void JsonFieldReader::Leaf(const FieldInfo& f, Vector3& v) {
  const json* j = Locate(f);
  float n[3];
  size_t c;
  if (j && ReadNumbers(*j, f, 3, 3, n, c, "a vector [x, y, z]")) v = Vector3{n[0], n[1], n[2]};
}

void JsonFieldReader::Leaf(const FieldInfo& f, Vector4& v) {
  const json* j = Locate(f);
  float n[4];
  size_t c;
  if (j && ReadNumbers(*j, f, 4, 4, n, c, "a vector [x, y, z, w]")) v = Vector4{n[0], n[1], n[2], n[3]};
}

void JsonFieldReader::Leaf(const FieldInfo& f, Quaternion& v) {
  const json* j = Locate(f);
  float n[4];
  // The number of values tells the two forms apart: three are Euler degrees, four a quaternion.
  size_t c = 0;
  if (!j || !ReadNumbers(*j, f, 3, 4, n, c, "a rotation: Euler degrees [x, y, z] or a quaternion [x, y, z, w]"))
    return;
  if (c == 3) {
    v = Quaternion::Euler(n[0], n[1], n[2]);
    return;
  }
  // Summed as doubles, since squares of large floats overflow a float: 1e30 squared is 1e60, and a
  // float ends near 3.4e38.
  double len = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2] + double(n[3]) * n[3]);
  // Near zero length there is no direction to normalise. The negated comparison also turns down
  // NaN.
  if (!(len > 1e-6) || !std::isfinite(len)) return Error(PathOf(f), "expected a quaternion of non-zero length");
  v = Quaternion{n[0], n[1], n[2], n[3]}.Normalized();
}

namespace {
// The value of one hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void JsonFieldReader::Leaf(const FieldInfo& f, Color& v) {
  const json* j = Locate(f);
  if (!j) return;
  if (j->is_string()) {
    const std::string& s = j->get_ref<const std::string&>();
    // Alpha starts at 1, so the short form gives an opaque colour.
    float ch[4] = {0, 0, 0, 1};
    bool ok = s.size() == 7 || s.size() == 9;
    ok = ok && s[0] == '#';
    // Takes two digits at a time after the '#'. In "#FF8000", i = 1, 3 and 5 fill channels 0, 1
    // and 2 with 255/255, 128/255 and 0. Both accepted lengths are odd, so s[i + 1] stays inside
    // the string.
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) ok = false;
      else ch[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) return Error(PathOf(f), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    v = Color{ch[0], ch[1], ch[2], ch[3]};
    return;
  }
  // Alpha keeps this 1 when the list has three values.
  float n[4] = {0, 0, 0, 1};
  size_t c;
  if (ReadNumbers(*j, f, 3, 4, n, c, "a colour [r, g, b] or [r, g, b, a] (0..1) or \"#RRGGBB\""))
    v = Color{n[0], n[1], n[2], n[3]};
}

// Matches enum values by their exact names. A flags enum may be given as one name or as a list of
// names, which are combined.
void JsonFieldReader::Enum(const FieldInfo& f, int32_t& v, const EnumInfo& info) {
  const json* j = Locate(f);
  if (!j) return;
  auto names = [&info] {
    std::string list;
    for (auto& [n, x] : info.values) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return list;
  };
  // `element`: the index in a list of flags, or -1 for the field itself.
  auto lookup = [&](const json& e, int element, int32_t& out) {
    auto at = [&] { return element < 0 ? PathOf(f) : PathOf(f) + "/" + std::to_string(element); };
    if (!e.is_string()) {
      Mismatch(at(), "a name of " + std::string(info.typeName) + " (" + names() + ")", e);
      return false;
    }
    for (auto& [n, x] : info.values)
      if (e.get_ref<const std::string&>() == n) {
        out = x;
        return true;
      }
    Error(at(), "unknown " + std::string(info.typeName) + " value \"" + e.get<std::string>() + "\" (expected one of " + names() + ")");
    return false;
  };
  // A list for an enum without flags skips this branch and is reported by `lookup` as a mismatch.
  if (info.isFlags && j->is_array()) {
    int32_t bits = 0;
    for (size_t i = 0; i < j->size(); ++i) {
      int32_t one = 0;
      // One bad name drops the whole list, so `v` never holds part of the flags. Names worth 1 and
      // 4 give 5, and an empty list gives 0.
      if (!lookup((*j)[i], static_cast<int>(i), one)) return;
      bits |= one;
    }
    v = bits;
    return;
  }
  int32_t one = 0;
  if (lookup(*j, -1, one)) v = one;
}

// Null clears the reference, while an absent field leaves it as it was. Any other value goes to
// the context, which decides what forms it accepts.
void JsonFieldReader::ObjectRef(const FieldInfo& f, RefBase& ref, const RefTypeInfo& type) {
  const json* j = Locate(f);
  if (!j) return;
  if (j->is_null()) {
    ref.Reset();
    return;
  }
  context_.ReadObjectRef(ref, type, *j, PathOf(f));
}

void JsonFieldReader::AssetRefField(const FieldInfo& f, AssetRefBase& ref) {
  const json* j = Locate(f);
  if (!j) return;
  if (j->is_null()) {
    // All three parts are cleared, so neither a loaded asset nor a pending load remains from an
    // earlier value.
    ref.path.clear();
    ref.asset.reset();
    ref.deferred.reset();
    return;
  }
  if (!j->is_string()) return Mismatch(PathOf(f), "an asset path (a string) or null", *j);
  context_.ReadAssetRef(ref, j->get<std::string>(), PathOf(f));
}

// True means a frame was pushed, and EndRecord must follow once the fields are visited. After
// false it must not be called, as it would pop the enclosing record's frame.
bool JsonFieldReader::BeginRecord(const FieldInfo& f) {
  const json* j = Locate(f);
  if (!j) return false;
  if (!j->is_object()) {
    Mismatch(PathOf(f), "an object of fields", *j);
    return false;
  }
  frames_.push_back(Frame{j, PathOf(f), false, {}});
  return true;
}

void JsonFieldReader::EndRecord() {
  CheckUnknownKeys(frames_.back());
  frames_.pop_back();
}

// On success `count` is the list's length, and the elements are then found by index in the new
// frame. On failure `count` is untouched and no frame is pushed, so EndList must not follow.
bool JsonFieldReader::BeginList(const FieldInfo& f, size_t& count) {
  const json* j = Locate(f);
  if (!j) return false;
  if (!j->is_array()) {
    Mismatch(PathOf(f), "a list", *j);
    return false;
  }
  count = j->size();
  frames_.push_back(Frame{j, PathOf(f), true, {}});
  return true;
}

// No unknown-key check here, because list elements have no names.
void JsonFieldReader::EndList() { frames_.pop_back(); }

}  // namespace Engine
