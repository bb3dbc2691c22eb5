#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Di/Context.h"

namespace Engine::Di
{

// A scene's context, placed on a scene object by the scene's builder with its installers. It runs
// only when asked; its container lives until the object is destroyed.
class SceneContext final : public Component, public Context
{
public:
    // Installs the installers into a new container whose requests fall back to the project
    // context's container (running the project context first if it has not run), builds it and
    // injects the queued components. Initialisation hooks run once the calling code has returned:
    // at the end of the frame, or before the next frame's input when run by a scene builder.
    void Run();

protected:
    void OnDestroy() override;
};

} // namespace Engine::Di
