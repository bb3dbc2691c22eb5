#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Di/Container.h"
#include "Engine/Di/Inject.h"

namespace Core::Infrastructure
{

// The start scene's entry: when the container injects it, it makes sure one persistent GameRoot exists.
class GameRunner : public Engine::Component
{
public:
    using InjectConstruct = Engine::Di::Inject<Engine::Di::Container&>;

    static constexpr int TARGET_FRAME_RATE = 120;

    // Does nothing when a GameRoot exists; otherwise sets the target frame rate and has the container
    // create and inject the root, which runs the whole start-up of the state machine inside this call.
    void Construct(Engine::Di::Container& container);
};

} // namespace Core::Infrastructure
