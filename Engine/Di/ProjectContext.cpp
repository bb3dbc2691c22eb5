/*
 * Registers the one live project context and runs it with no parent container.
 */
#include "Engine/Di/ProjectContext.h"

#include "Engine/Core/Errors.h"

namespace Engine::Di
{

namespace
{
ProjectContext* current = nullptr;
}

ProjectContext::ProjectContext()
{
    // A refused second context never reaches its destructor, so the first stays registered.
    if (current)
        throw InvalidOperationError("A ProjectContext already exists; only one may live at a time");
    current = this;
}

ProjectContext::~ProjectContext()
{
    current = nullptr;
}

ProjectContext* ProjectContext::Current() noexcept
{
    return current;
}

void ProjectContext::Run()
{
    RunUnder(nullptr);
}

} // namespace Engine::Di
