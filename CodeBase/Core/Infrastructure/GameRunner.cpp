/*
 * Creates the persistent root only if the search finds none; inactive objects count too, so a
 * deactivated GameRoot still prevents a second one.
 */
#include "CodeBase/Core/Infrastructure/GameRunner.h"

#include "CodeBase/Core/Infrastructure/GameRoot.h"
#include "Engine/Core/Runtime.h"

namespace Core::Infrastructure
{

void GameRunner::Construct(Engine::Di::Container& container)
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (runtime.FindObjectOfType<GameRoot>(/*includeInactive=*/true))
        return;
    runtime.GetTime().SetTargetFrameRate(TARGET_FRAME_RATE);
    container.InstantiateComponentOnNewGameObject<GameRoot>("GameRoot");
}

} // namespace Core::Infrastructure
