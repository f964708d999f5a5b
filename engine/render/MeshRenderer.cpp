/*
 * Enabling enters the renderer in the current runtime's batcher; disabling takes it out.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderBatcher.h"

namespace Engine {

void MeshRenderer::OnEnabled() { RenderBatcher::Of(Runtime::Current()).Add(*this); }

void MeshRenderer::OnDisabled() {
  // Without a current runtime there is no list to leave.
  if (Runtime* rt = Runtime::TryCurrent()) RenderBatcher::Of(*rt).Remove(*this);
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("material", material);
}

}  // namespace Engine
