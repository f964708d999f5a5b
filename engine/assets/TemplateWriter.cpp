/*
 * Turns a hierarchy into template JSON by recursing from the root through the transform children.
 * Default values of tag, active state and layer are left out, as are empty lists. Field values go
 * through a writer that is given this object as its context for object references.
 */
#include "engine/assets/TemplateWriter.h"

#include "engine/assets/RefTargets.h"
#include "engine/assets/SceneRefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

using nlohmann::json;

std::string TemplateWriter::Write(const GameObject& root, const SceneRefs* sceneRefs) {
  TemplateWriter w(root, sceneRefs);
  return w.ToJson().dump(2);
}

json TemplateWriter::ToJson() {
  json out = ObjectJson(root_);
  // Only the top object carries the kind; nested objects come straight from ObjectJson without it.
  out["kind"] = "template";
  return out;
}

json TemplateWriter::ObjectJson(const GameObject& go) {
  json o = json::object();
  o["name"] = go.Name();
  if (go.Tag() != "Untagged") o["tag"] = go.Tag();
  if (!go.ActiveSelf()) o["active"] = false;
  if (go.Layer() != 0) o["layer"] = go.Layer();
  JsonFieldWriter writer(this);
  const auto& comps = go.Components();
  // Component 0 is the transform. It gets its own key, and a type only when it is not a plain
  // Transform, so the list below starts at 1.
  json transform = writer.Write([&](FieldVisitor& v) { comps[0]->VisitFields(v); });
  if (comps[0]->Type().name != "Transform") transform["type"] = comps[0]->Type().name;
  o["transform"] = std::move(transform);
  json list = json::array();
  for (size_t i = 1; i < comps.size(); ++i) {
    json c = json::object();
    c["type"] = comps[i]->Type().name;
    if (!comps[i]->Enabled()) c["enabled"] = false;
    json fields = writer.Write([&](FieldVisitor& v) { comps[i]->VisitFields(v); });
    if (!fields.empty()) c["fields"] = std::move(fields);
    list.push_back(std::move(c));
  }
  if (!list.empty()) o["components"] = std::move(list);
  json children = json::array();
  for (Transform* child : go.GetTransform().Children()) children.push_back(ObjectJson(child->GetGameObject()));
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

// Climbs from the object to the root, putting each name in front: for Hand under Arm under the
// root, "Hand" becomes "Arm/Hand". The root's own name is not included, so the root itself gives
// an empty path.
std::string TemplateWriter::RelativePath(const GameObject& go) const {
  std::string path;
  for (const Transform* t = &go.GetTransform(); t && t != &root_.GetTransform(); t = t->Parent())
    path = path.empty() ? t->GetGameObject().Name() : t->GetGameObject().Name() + "/" + path;
  return path;
}

json TemplateWriter::WriteObjectRef(const RefBase& ref, const RefTypeInfo& type) {
  // Placeholders are checked first because they resolve to no object and would otherwise be
  // written as null.
  if (sceneRefs_)
    if (const SceneRef* s = sceneRefs_->Find(ref.Id())) {
      json j = {{"scene", s->scenePath}};
      if (!s->componentType.empty()) j["component"] = s->componentType;
      return j;
    }
  Object* target = ref.GetObject();
  if (!target) return nullptr;
  auto* go = dynamic_cast<GameObject*>(target);
  auto* comp = dynamic_cast<Component*>(target);
  if (comp) go = &comp->GetGameObject();
  if (!go) return nullptr;
  std::string why;
  // Asks what a reader would pick with no component named. If that is the target itself, the name
  // can be omitted.
  bool implied = PickRefTarget(*go, "", type, why) == target;
  bool inside = go->GetTransform().IsChildOf(root_.GetTransform());
  std::string path = inside ? RelativePath(*go) : Scene::PathOf(*go);
  if (implied && inside) return path;
  // The short form is a bare string such as "Arm/Hand". An object is written when the target lies
  // outside the root, under "scene", or when its component must be named.
  json j = {{inside ? "path" : "scene", path}};
  if (!implied && comp) j["component"] = comp->Type().name;
  return j;
}

}  // namespace Engine
