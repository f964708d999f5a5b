/*
 * Shows the visitor the base component's fields, then the mesh.
 */
#include "engine/render/MeshFilter.h"

namespace Engine {

void MeshFilter::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mesh", mesh);
}

}  // namespace Engine
