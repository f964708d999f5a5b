/*
 * Turns one JSON document into a tree of GameObjects: a scene with a list of roots, or a template
 * with one root. Build descends recursively through BuildObject, which passes any node with a
 * "template" key to BuildInstance to clone a loaded template and adjust the copy. Component and
 * transform fields go through JsonFieldReader, which calls back into this class for references.
 * Object references are queued, since they may name objects not built yet, and ResolvePending sets
 * them once the whole tree exists. Bad input is reported with its JSON pointer, and building goes
 * on with whatever can still be read.
 */
#include "engine/assets/ObjectBuilder.h"

#include <unordered_map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/RefTargets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

using nlohmann::json;

namespace {
// Deeper hierarchies are refused: no content needs them, and a hostile file
// must not exhaust the stack.
constexpr int kMaxDepth = 100;

std::string Index(const std::string& jp, size_t i) { return jp + "/" + std::to_string(i); }

// True for a transform type. Asked once per type: the answer takes making
// one (every component of every file asks).
bool IsTransformType(const TypeInfo& type) {
  // The answer is cached by the address of the TypeInfo. A miss calls type.create, which must not
  // be null; AddComponents refuses abstract types before it asks.
  static std::unordered_map<const TypeInfo*, bool> known;
  auto it = known.find(&type);
  if (it == known.end()) it = known.emplace(&type, dynamic_cast<Transform*>(type.create().get()) != nullptr).first;
  return it->second;
}
}  // namespace

// The holder scene, named after the file's path, is where every object of this build is created,
// cloned ones included.
ObjectBuilder::ObjectBuilder(AssetLoadContext& ctx, Mode mode) : ctx_(ctx), mode_(mode) {
  out_.holder = std::make_unique<Scene>(ctx.path);
}

// Reports each key outside `allowed` and returns false if there was one. Null entries in `allowed`
// are skipped, which lets callers admit "kind" conditionally. Object and component callers ignore
// the result and read on; ReadObjectRef gives up on the reference.
bool ObjectBuilder::CheckKeys(const json& node, const std::string& jp, std::initializer_list<const char*> allowed,
                              const char* what) {
  bool ok = true;
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (const char* a : allowed)
      if (a && it.key() == a) known = true;
    if (known) continue;
    std::string list;
    for (const char* a : allowed)
      if (a) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
    Error(JsonPointerAppend(jp, it.key()), "unknown key \"" + it.key() + "\" in " + what + " (expected " + list + ")");
    ok = false;
  }
  return ok;
}

void ObjectBuilder::Build() {
  const json& doc = *ctx_.document;
  if (mode_ == Mode::Template) {
    // The root's JSON pointer is the empty string, so its keys are reported as "/name" or
    // "/children".
    if (GameObject* root = BuildObject(doc, nullptr, "", 0, true)) out_.roots.push_back(root);
  } else {
    CheckKeys(doc, "", {"kind", "objects"}, "a scene");
    auto objects = doc.find("objects");
    if (objects != doc.end() && !objects->is_array()) {
      Error("/objects", "expected a list of objects, found " + JsonTypeName(*objects));
    } else if (objects != doc.end()) {
      // A root that could not be built is left out, and the later ones are still tried.
      for (size_t i = 0; i < objects->size(); ++i)
        if (GameObject* go = BuildObject((*objects)[i], nullptr, Index("/objects", i), 0, false)) out_.roots.push_back(go);
    }
  }
  // This has to come last: a reference may point forward to an object that appears later in the
  // file.
  ResolvePending();
}

// Returns null when the node yields no object. Errors in single keys do not discard the object; it
// stays in the tree with the values that could be read.
GameObject* ObjectBuilder::BuildObject(const json& node, Transform* parent, const std::string& jp, int depth,
                                       bool fileRoot) {
  if (!node.is_object()) {
    Error(jp, "expected an object (with name, tag, active, transform, components, children), found " + JsonTypeName(node));
    return nullptr;
  }
  // Roots have depth 0, so a node at depth 100 is still built and one at 101 is refused together
  // with its subtree. The check comes before the template branch, so it covers nested templates
  // too.
  if (depth > kMaxDepth) {
    Error(jp, "objects are nested more than 100 levels deep");
    return nullptr;
  }
  if (node.contains("template")) return BuildInstance(node, parent, jp, depth, fileRoot);
  // "kind" belongs to the file as a whole, so it is accepted only on the root node of a template
  // file. In a scene it sits beside "objects" and Build checks it there.
  bool kindKey = fileRoot && mode_ == Mode::Template;
  CheckKeys(node, jp, {"name", "tag", "active", "layer", "transform", "components", "children", kindKey ? "kind" : nullptr},
            "an object");
  GameObject* go = GameObject::CreateIn(*out_.holder, "GameObject", parent);
  ApplyObjectKeys(*go, node, jp);
  // The transform comes first because a "type" key replaces the transform object, and AddChildren
  // passes the address of the current one to each child as its parent.
  if (auto t = node.find("transform"); t != node.end()) ReadTransform(*go, *t, jp + "/transform", true);
  if (auto c = node.find("components"); c != node.end()) AddComponents(*go, *c, jp + "/components");
  if (auto ch = node.find("children"); ch != node.end()) AddChildren(*go, *ch, jp + "/children", depth);
  return go;
}

// Places a copy of another template in this tree. The node's own keys are applied on top of the
// copy, so a key that is left out keeps the value from the nested template.
GameObject* ObjectBuilder::BuildInstance(const json& node, Transform* parent, const std::string& jp, int depth,
                                         bool fileRoot) {
  bool kindKey = fileRoot && mode_ == Mode::Template;
  CheckKeys(node, jp,
            {"template", "name", "tag", "active", "layer", "transform", "overrides", "children", kindKey ? "kind" : nullptr},
            "a nested template");
  const json& path = node["template"];
  if (!path.is_string()) {
    Error(jp + "/template", "expected a template path (a string), found " + JsonTypeName(path));
    return nullptr;
  }
  // Asking for typeid(Template) is what justifies the static cast. The loader receives the error
  // list and the position of the path, so a null result just ends this node.
  auto inner = std::static_pointer_cast<Template>(
      ctx_.db.LoadDependency(typeid(Template), path.get<std::string>(), ctx_.path, jp + "/template", ctx_.errors, true));
  if (!inner) return nullptr;
  CloneMap map;
  GameObject* copy = CloneHierarchy(inner->Root(), *out_.holder, parent, map);
  // A scene reference is stored in a field as an id issued by its file's sceneRefs table. The
  // copied fields carry ids from the inner template, so its entries must be merged into this
  // file's table.
  out_.sceneRefs.Merge(inner->GetSceneRefs());
  ApplyObjectKeys(*copy, node, jp);
  if (auto t = node.find("transform"); t != node.end()) ReadTransform(*copy, *t, jp + "/transform", false);
  // Overrides run before this node's extra children are added, so their paths search only objects
  // that came with the nested template.
  if (auto o = node.find("overrides"); o != node.end()) ApplyOverrides(*copy, *o, jp + "/overrides");
  if (auto ch = node.find("children"); ch != node.end()) AddChildren(*copy, *ch, jp + "/children", depth);
  return copy;
}

// Handles each key on its own: a missing or wrong one leaves the current value in place and does
// not stop the others. ApplyOverrides also uses it, with a reduced set of keys.
void ObjectBuilder::ApplyObjectKeys(GameObject& go, const json& node, const std::string& jp) {
  if (auto it = node.find("name"); it != node.end()) {
    if (!it->is_string())
      Error(jp + "/name", "expected a name (a string), found " + JsonTypeName(*it));
    else if (it->get_ref<const std::string&>().find('/') != std::string::npos)
      Error(jp + "/name", "object names may not contain '/' (paths use it between names)");
    else
      go.SetName(it->get<std::string>());
  }
  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string())
      go.SetTag(it->get<std::string>());
    else
      Error(jp + "/tag", "expected a tag (a string), found " + JsonTypeName(*it));
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean())
      go.SetActive(it->get<bool>());
    else
      Error(jp + "/active", "expected true or false, found " + JsonTypeName(*it));
  }
  if (auto it = node.find("layer"); it != node.end()) {
    // The integer test goes first, because get on a string or list would throw. 0 and 31 pass; 32,
    // -1 and 3.5 are reported.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32)
      go.SetLayer(static_cast<int32_t>(it->get<int64_t>()));
    else
      Error(jp + "/layer", "expected a layer number from 0 to 31, found " + it->dump());
  }
}

void ObjectBuilder::ReadTransform(GameObject& go, const json& node, const std::string& jp, bool allowType) {
  if (!node.is_object()) {
    Error(jp, "expected an object of transform fields, found " + JsonTypeName(node));
    return;
  }
  // Works on a copy so that "type" can be taken out. It is not a reflected field, and the strict
  // reader would report it as unknown.
  json fields = node;
  if (auto it = node.find("type"); it != node.end()) {
    fields.erase("type");
    const TypeInfo* type = it->is_string() ? TypeRegistry::Find(it->get<std::string>()) : nullptr;
    // `made` owns the trial instance, so a component that turns out not to be a transform is
    // destroyed on return. An unknown or abstract type leaves it null and ends in the same error.
    std::unique_ptr<Component> made = type && type->create ? type->create() : nullptr;
    auto* asTransform = dynamic_cast<Transform*>(made.get());
    // Tested first, so any "type" on a nested template is an error, even one naming the type its
    // root already has.
    if (!allowType) {
      Error(jp + "/type", "a nested template keeps the transform type of its root");
    } else if (!asTransform) {
      Error(jp + "/type", "expected the name of a registered transform type, found " + it->dump());
    } else {
      // Ownership passes from the Component pointer to a Transform pointer to the same object;
      // without the release, both would delete it.
      made.release();
      go.ReplaceTransform(std::unique_ptr<Transform>(asTransform), *type);
    }
  }
  // The transform is fetched again here, after a possible replacement, so the fields go into the
  // new one. After a type error they are read into the transform the object already has.
  ReadFields(go.GetTransform(), fields, jp);
}

// A faulty entry is reported and skipped, and the rest of the list is still added. The null check
// on create must stay ahead of IsTransformType, which calls it.
void ObjectBuilder::AddComponents(GameObject& go, const json& list, const std::string& jp) {
  if (!list.is_array()) {
    Error(jp, "expected a list of components, found " + JsonTypeName(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string ejp = Index(jp, i);
    if (!e.is_object()) {
      Error(ejp, "expected a component {\"type\": ..., \"fields\": {...}}, found " + JsonTypeName(e));
      continue;
    }
    CheckKeys(e, ejp, {"type", "enabled", "fields"}, "a component");
    auto t = e.find("type");
    if (t == e.end() || !t->is_string()) {
      Error(ejp + "/type", "expected the component's registered type name (a string)");
      continue;
    }
    const TypeInfo* type = TypeRegistry::Find(t->get<std::string>());
    if (!type) {
      Error(ejp + "/type", "unknown component type \"" + t->get<std::string>() + "\"");
      continue;
    }
    if (!type->create) {
      Error(ejp + "/type", "the component type \"" + type->name + "\" is abstract and cannot be created");
      continue;
    }
    if (IsTransformType(*type)) {
      Error(ejp + "/type", "a transform is given by the object's \"transform\" key, not as a component");
      continue;
    }
    Component* c = go.AddComponent(*type);
    if (!c) continue;
    if (auto en = e.find("enabled"); en != e.end()) {
      if (en->is_boolean())
        c->SetEnabled(en->get<bool>());
      else
        Error(ejp + "/enabled", "expected true or false, found " + JsonTypeName(*en));
    }
    // Read even when "fields" is left out, so the component's own checks
    // (a joint needs its body) run on every component.
    static const json kNoFields = json::object();
    auto f = e.find("fields");
    ReadFields(*c, f != e.end() ? *f : kNoFields, ejp + "/fields");
  }
}

// The returned object is not needed here, because BuildObject already attaches it to the parent
// transform it is given.
void ObjectBuilder::AddChildren(GameObject& go, const json& list, const std::string& jp, int depth) {
  if (!list.is_array()) {
    Error(jp, "expected a list of child objects, found " + JsonTypeName(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) BuildObject(list[i], &go.GetTransform(), Index(jp, i), depth + 1, false);
}

// Each entry changes either one component of an object in the copied template or, without
// "component", the object itself. Errors that leave the target unclear skip the entry.
void ObjectBuilder::ApplyOverrides(GameObject& instance, const json& list, const std::string& jp) {
  if (!list.is_array()) {
    Error(jp, "expected a list of overrides, found " + JsonTypeName(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string ejp = Index(jp, i);
    if (!e.is_object()) {
      Error(ejp, "expected an override {\"path\": ..., \"component\": ..., \"fields\": {...}}, found " + JsonTypeName(e));
      continue;
    }
    CheckKeys(e, ejp, {"path", "component", "index", "enabled", "fields", "active", "tag"}, "an override");
    std::string path;
    if (auto p = e.find("path"); p != e.end()) {
      if (!p->is_string()) {
        Error(ejp + "/path", "expected a path from the nested template's root (a string), found " + JsonTypeName(*p));
        continue;
      }
      path = p->get<std::string>();
    }
    // A missing or empty path, or ".", means the root of the copy; anything else is looked up from
    // that root.
    Transform* targetT = (path.empty() || path == ".") ? &instance.GetTransform() : instance.GetTransform().Find(path);
    if (!targetT) {
      Error(ejp + "/path", "no object at \"" + path + "\" in the nested template");
      continue;
    }
    GameObject& target = targetT->GetGameObject();
    auto comp = e.find("component");
    if (comp == e.end()) {
      if (e.contains("fields") || e.contains("enabled"))
        Error(ejp, "name the \"component\" whose fields or enabled flag this override sets");
      // Only "active" and "tag" are passed on. Given the whole entry, ApplyObjectKeys would also
      // act on a "name" or "layer" that CheckKeys has just rejected.
      json objectKeys = json::object();
      for (const char* k : {"active", "tag"})
        if (e.contains(k)) objectKeys[k] = e[k];
      ApplyObjectKeys(target, objectKeys, ejp);
      continue;
    }
    const TypeInfo* type = comp->is_string() ? TypeRegistry::Find(comp->get<std::string>()) : nullptr;
    if (!type) {
      Error(ejp + "/component", "expected a registered component type name, found " + comp->dump());
      continue;
    }
    int64_t index = 0;
    if (auto ix = e.find("index"); ix != e.end()) {
      if (!ix->is_number_integer() || ix->get<int64_t>() < 0) {
        Error(ejp + "/index", "expected a component index of 0 or more, found " + ix->dump());
        continue;
      }
      index = ix->get<int64_t>();
    }
    Component* c = nullptr;
    // The index counts only matching components, because index-- is not evaluated for the others.
    // With index 1 and components A, B, A, the first A lowers it to 0, B is passed over, and the
    // second A is chosen.
    for (const auto& candidate : target.Components())
      if (type->isInstance && type->isInstance(*candidate) && index-- == 0) {
        c = candidate.get();
        break;
      }
    if (!c) {
      Error(ejp + "/component", "the object \"" + target.Name() + "\" has no " + type->name + " component" +
                                    (e.contains("index") ? " at that index" : ""));
      continue;
    }
    // Compares the component actually found, so two entries that reach it by different paths or
    // indices still count as duplicates. The second one is refused before it changes anything.
    if (!overridden_.insert(c).second) {
      Error(ejp, "this component is already overridden above: put all its fields in one override");
      continue;
    }
    // This is reported without skipping the entry: the enabled flag and fields below are still
    // applied.
    if (e.contains("active") || e.contains("tag")) Error(ejp, "\"active\" and \"tag\" belong to an override without \"component\"");
    if (auto en = e.find("enabled"); en != e.end()) {
      if (en->is_boolean())
        c->SetEnabled(en->get<bool>());
      else
        Error(ejp + "/enabled", "expected true or false, found " + JsonTypeName(*en));
    }
    if (auto f = e.find("fields"); f != e.end()) ReadFields(*c, *f, ejp + "/fields");
  }
}

// The builder passes itself as the read context, so references among the fields come back to
// ReadObjectRef and ReadAssetRef while this call runs.
void ObjectBuilder::ReadFields(Component& c, const json& fields, const std::string& jp) {
  JsonFieldReader reader(ctx_.path, *this, ctx_.errors);
  reader.Read(fields, jp, [&c](FieldVisitor& v) { c.VisitFields(v); });
}

// Takes a plain path string or an object with "path" or "scene" and an optional "component". Paths
// within the file are queued for ResolvePending; on an error the reference keeps its current
// value.
void ObjectBuilder::ReadObjectRef(RefBase& ref, const RefTypeInfo& type, const json& value, const std::string& jp) {
  if (value.is_string()) {
    // The address of the reference is kept, not a copy, so the field must stay where it is in
    // memory until ResolvePending has run.
    pending_.push_back(Pending{&ref, &type, value.get<std::string>(), "", jp});
    return;
  }
  if (!value.is_object()) {
    Error(jp, "expected a reference: a path string, {\"path\": ..., \"component\": ...}, {\"scene\": ...} or null; found " +
                  JsonTypeName(value));
    return;
  }
  if (!CheckKeys(value, jp, {"path", "scene", "component"}, "a reference")) return;
  std::string component;
  if (auto c = value.find("component"); c != value.end()) {
    if (!c->is_string() || !TypeRegistry::Find(c->get<std::string>())) {
      Error(jp + "/component", "expected a registered component type name, found " + c->dump());
      return;
    }
    component = c->get<std::string>();
  }
  auto path = value.find("path");
  auto scene = value.find("scene");
  // Equal results mean that both keys are present or both are missing, and either case is an
  // error.
  if ((path == value.end()) == (scene == value.end())) {
    Error(jp, "a reference has either \"path\" (inside this file) or \"scene\" (an object of the running scene)");
    return;
  }
  const json& p = path != value.end() ? *path : *scene;
  if (!p.is_string()) {
    Error(path != value.end() ? jp + "/path" : jp + "/scene", "expected an object path (a string), found " + JsonTypeName(p));
    return;
  }
  if (path != value.end()) {
    pending_.push_back(Pending{&ref, &type, p.get<std::string>(), component, jp});
    return;
  }
  // The target lies outside this file, so it cannot be looked up here. The field gets an id from
  // the sceneRefs table, whose entry records the path, the component and where the reference was
  // written.
  ref.SetId(out_.sceneRefs.Add(SceneRef{p.get<std::string>(), component, ctx_.path, jp}));
}

// Asset references do not depend on the object tree, so they are passed to the database at once
// and not queued.
void ObjectBuilder::ReadAssetRef(AssetRefBase& ref, const std::string& path, const std::string& jp) {
  ctx_.db.ResolveAssetRef(ref, path, ctx_.path, jp, ctx_.errors);
}

// Looks up every queued path now that the tree is complete. A failed one is reported at the place
// it was written, and the others are still resolved.
void ObjectBuilder::ResolvePending() {
  for (const Pending& p : pending_) {
    GameObject* go = nullptr;
    if (mode_ == Mode::Scene) {
      // Scene paths are looked up across the whole holder, while template paths start at the
      // single root and do not include its name.
      go = out_.holder->Find(p.path);
    } else if (!out_.roots.empty()) {
      GameObject* root = out_.roots.front();
      Transform* t = (p.path.empty() || p.path == ".") ? &root->GetTransform() : root->GetTransform().Find(p.path);
      go = t ? &t->GetGameObject() : nullptr;
    }
    if (!go) {
      Error(p.jsonPath, "dangling reference: no object at \"" + p.path + "\" " +
                            (mode_ == Mode::Scene ? "in this scene" : "under the template's root"));
      continue;
    }
    std::string why;
    if (Object* target = PickRefTarget(*go, p.component, *p.type, why))
      p.ref->SetId(target->Id());
    else
      Error(p.jsonPath, "dangling reference: " + why);
  }
  pending_.clear();
  // Checks that need resolved references (a call's target has the method's component).
  std::vector<std::function<void()>> checks;
  // The list is moved out of the member first, so a check that registers another one cannot grow
  // the vector being iterated.
  checks.swap(afterReferences_);
  for (auto& check : checks) check();
}

}  // namespace Engine
