#pragma once

#include "CodeBase/Core/Infrastructure/Composition/SceneCompositionRoot.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/SceneContext.h"

#include <memory>

namespace Game::MVP::Infrastructure
{

// The main scene's composition root: runs the scene's context, then binds each of the six views to a
// new presenter in the order loading, menu, settings, level, board, win, which enables them in that
// order. The container argument is not used; the scene's objects come from its own context.
class CompositionRoot final : public Core::Infrastructure::Composition::SceneCompositionRoot
{
public:
    // Authored by the scene's builder.
    void SetSceneContext(Engine::Ref<Engine::Di::SceneContext> sceneContext) { _sceneContext = sceneContext; }

    // Everything happens before the call returns; the task is already complete.
    Engine::Task<> Initialize(std::shared_ptr<Engine::Di::Container> container) override;

private:
    Engine::Ref<Engine::Di::SceneContext> _sceneContext;
    std::shared_ptr<Engine::Di::Container> _sceneContainer;
};

} // namespace Game::MVP::Infrastructure
