#pragma once

#include "Engine/Di/Context.h"

namespace Engine::Di
{

// The application-wide context: its container lives as long as this object and is the parent of
// every scene context's container. One exists at a time.
class ProjectContext final : public Context
{
public:
    ProjectContext();
    ~ProjectContext() override;

    // The live project context, or nullptr.
    static ProjectContext* Current() noexcept;

    // Installs the installers into a new container and builds it; hooks run as for a scene context.
    void Run();
};

} // namespace Engine::Di
