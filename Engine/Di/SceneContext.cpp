/*
 * Parents a scene's container to the project's, when a project context exists.
 */
#include "Engine/Di/SceneContext.h"

#include "Engine/Di/ProjectContext.h"

namespace Engine::Di
{

void SceneContext::Run()
{
    std::shared_ptr<Container> parent;
    if (ProjectContext* project = ProjectContext::Current())
    {
        // A failed project run leaves HasRun false, so the next scene context tries again.
        if (!project->HasRun())
            project->Run();
        parent = project->GetContainer();
    }
    RunUnder(std::move(parent));
}

void SceneContext::OnDestroy()
{
    ReleaseContainer();
}

} // namespace Engine::Di
