#pragma once

namespace Engine::Di
{

class Container;

// Tells a container what to make. A context calls every installer it holds, in order, on its new
// container.
class IInstaller
{
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace Engine::Di
