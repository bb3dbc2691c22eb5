#pragma once

#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "Engine/Core/BoundTo.h"
#include "Engine/Core/Cancellation.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/MonoMemoryPool.h"
#include "Engine/Ui/Text.h"

#include <cstdint>
#include <memory>

namespace Game::Pools
{

// One node of the menu's level map: a label showing a level's number counted from 1, slid by its
// MoveAnimation. Nodes come from MapElementView::Pool, under the group "Map Elements Pool".
//
// Taking a node back into its pool ends its move as if the node had been destroyed: the tween stops
// where it stands, the move's task ends without error, and the node rests in the pool.
class MapElementView final : public Engine::Component
{
public:
    // Hands out nodes as they are (the menu calls Init at once); taking one back clears its label and
    // number.
    class Pool final : public Engine::Di::MonoMemoryPool<MapElementView>
    {
    public:
        // The group object the installer binds the pool under.
        static constexpr const char* GROUP_NAME = "Map Elements Pool";

    protected:
        void OnDespawned(MapElementView& item) override;
    };

    // The level index the node stands for, counted from 0; 0 after a reset.
    std::int32_t Number() const noexcept { return _number; }

    // Takes the number, shows number + 1 (stopping at the 32-bit limit, as the level screen does),
    // moves under `parent` keeping its local values, then sets scale 1 and local position 0.
    void Init(std::int32_t number, Engine::Transform& parent);

    // Slides the local position to (x, y, 0). Every move has a cancellation source of its own; a move
    // ended by a cancellation error writes it to the standard output and snaps to the target.
    Engine::Task<> DoMoveAsync(Engine::Vec2 position);

    // Authored by the scene builder when it makes the node template.
    void SetNumberText(Engine::Ref<Engine::Ui::Text> numberText) { _numberText = numberText; }
    void SetAnimation(Engine::Ref<Elements::AnimationElements::MoveAnimation> animation)
    {
        _animation = animation;
    }

protected:
    void OnDestroy() override;

private:
    // Releases a move's source at the move's end, however the move ends.
    struct MoveEnd
    {
        MapElementView& node;
        std::shared_ptr<Engine::CancellationTokenSource> cts;
        ~MoveEnd();
    };

    Engine::Task<> MoveAsync(Engine::BoundTo<Engine::OnEnd::Complete> spawn, Engine::Task<> move,
                             std::shared_ptr<Engine::CancellationTokenSource> cts, Engine::Vec2 position);
    void SetDefault();
    Engine::Ui::Text& RequireNumberText() const;
    Elements::AnimationElements::MoveAnimation& RequireAnimation() const;

    Engine::Ref<Engine::Ui::Text> _numberText;
    Engine::Ref<Elements::AnimationElements::MoveAnimation> _animation;
    // The source of the move started last, while that move runs.
    std::shared_ptr<Engine::CancellationTokenSource> _cts;
    std::int32_t _number = 0;
};

} // namespace Game::Pools
