#include "CodeBase/Core/Infrastructure/Composition/SceneInitializer.h"

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Core/Infrastructure/Composition/SceneCompositionRoot.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

#include <string>
#include <utility>
#include <vector>

namespace Core::Infrastructure::Composition
{

SceneInitializer::SceneInitializer(std::shared_ptr<Engine::Di::Container> container)
    : _container(std::move(container))
{
    Extensions::ArgumentNullException::ThrowIfNull(_container, "container");
}

Engine::Task<> SceneInitializer::Initialize()
{
    const std::vector<SceneCompositionRoot*> roots =
        Engine::Runtime::Current().FindObjectsOfType<SceneCompositionRoot>();

    if (roots.size() >= 2)
    {
        std::string message =
            "Scene has multiple composition roots! Must use only one composition root roots:";
        for (std::size_t i = 0; i < roots.size(); ++i)
            message += (i == 0 ? "" : ",") + roots[i]->GetGameObject().Name();
        throw Engine::InvalidOperationError(message);
    }
    if (roots.empty())
        throw Engine::InvalidOperationError(
            "Scene has no composition root! Add one SceneCompositionRoot component to the scene");

    return roots.front()->Initialize(_container);
}

} // namespace Core::Infrastructure::Composition
