#pragma once

namespace Engine
{

// A single instance of a container that wants a call once its context has been composed.
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Engine
