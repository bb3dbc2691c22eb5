#pragma once

#include <memory>

namespace Engine
{

// Shared by an engine object and every handle to it; cleared when the object is destroyed.
struct LifeToken
{
    bool alive = true;
};

// Base of scene objects and components: carries the token that handles observe.
class Object
{
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->alive = false; }

    bool IsAlive() const noexcept { return _life->alive; }
    const std::shared_ptr<LifeToken>& Life() const noexcept { return _life; }

private:
    friend class GameObject;
    friend class Runtime;

    void MarkDestroyed() noexcept { _life->alive = false; }

    std::shared_ptr<LifeToken> _life;
};

} // namespace Engine
