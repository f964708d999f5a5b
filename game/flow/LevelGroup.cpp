/*
 * Checks a level group while its content loads and builds the handlers that walk it. Each
 * GetHandler call gives a new handler with its own list of references, so later changes to
 * "levels" do not reach a handler already made.
 */
#include "game/flow/LevelGroup.h"

#include "engine/assets/FieldErrorSink.h"

namespace Game::LifeCycle::Group {

void LevelGroup::VisitFields(Engine::FieldVisitor& v) {
  v.Field("levels", levels);
  // Reported only while content loads; a visitor of another kind passes an empty list without an
  // error.
  if (Engine::IsLoadingContent(v) && levels.empty())
    Engine::ReportFieldError(v, "levels", "a level group needs at least one level");
}

namespace {
// The handler's copies share each level's load with the group.
std::vector<Engine::TemplateRef<BaseMechanicLevel>> Elements(
    const std::vector<Engine::DeferredTemplateRef<BaseMechanicLevel>>& levels) {
  // The iterator pair converts each deferred reference in turn, which keeps the play order.
  return {levels.begin(), levels.end()};
}
}  // namespace

std::shared_ptr<LevelGroupHandler> LevelGroup::GetHandler(Engine::Transform* spawnedMechanicParent) const {
  return std::make_shared<LevelGroupHandler>(spawnedMechanicParent, Elements(levels));
}

std::shared_ptr<LevelGroupHandler> LevelGroup::GetHandler(Engine::Transform* spawnedMechanicParent,
                                                          std::string pP_GroupName) const {
  return std::make_shared<LevelGroupHandler>(spawnedMechanicParent, Elements(levels), std::move(pP_GroupName));
}

}  // namespace Game::LifeCycle::Group
