#pragma once

#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "Engine/Core/BoundTo.h"
#include "Engine/Core/Cancellation.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/MonoMemoryPool.h"
#include "Engine/Ui/SpriteRenderer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Game::Pools
{

// One piece on the board: a body sprite coloured by the piece's id, a highlight on an object of its
// own shown while the piece is prepared, and a MoveAnimation that moves it. Pieces belong to their
// pool; a container borrows them and decides where each goes and when it is highlighted.
//
// Moves. Each move has a cancellation source of its own; _cts records the source of the move started
// last while it runs, and a move that ends clears only its own. Each move also follows a lifetime of
// its own, which ends when another move starts on the piece, when the pool takes the piece back, or
// when the piece is destroyed: the move's tween stops where the piece stands, nothing more of the
// move runs (no parent change, no second leg) and its task ends without error. A cancellation error
// out of the animation of a move still running is written to the standard output and the piece is
// placed at the move's final target.
class GameElementView final : public Engine::Component
{
public:
    // Spawned without arguments; takes every piece back reset (SetDefault).
    class Pool final : public Engine::Di::MonoMemoryPool<GameElementView>
    {
    public:
        static constexpr const char* GROUP_NAME = "Game Elements Pool";

    protected:
        void OnDespawned(GameElementView& element) override;
    };

    using ColorTable = std::map<std::int32_t, Engine::Color>;

    // The authored values: the body and highlight sprites, the animation, and a colour per id for
    // each sprite.
    void Setup(Engine::Ref<Engine::Ui::SpriteRenderer> spriteRenderer,
               Engine::Ref<Engine::Ui::SpriteRenderer> preparedSprite,
               Engine::Ref<Elements::AnimationElements::MoveAnimation> moveAnimation, ColorTable mainColor,
               ColorTable preparedColor);

    std::int32_t ID() const noexcept { return _id; }
    bool IsPrepared() const noexcept { return _isPrepared; }
    const ColorTable& MainColor() const noexcept { return _mainColor; }
    const ColorTable& PreparedColor() const noexcept { return _preparedColor; }

    // Becomes a child of `parent` (local values kept), takes the id and its colours, and stands at
    // (x, y, 0) of `place`.
    void Init(Engine::Transform& parent, std::int32_t id, Engine::Vec2 place);
    // Takes the id and its colours without moving.
    void Init(std::int32_t id);
    // Shows or hides the highlight; colours are not touched.
    void Prepare(bool isPrepare);
    // Sets the parent, keeping the local position, rotation and scale.
    void SetNewParent(Engine::Transform& parent);

    // Sets the parent first when one is given (local position kept), then moves to `position`.
    Engine::Task<> DoMoveAsync(Engine::Vec2 position, Engine::Ref<Engine::Transform> newParent = nullptr);
    // Moves to `position1` in the current parent's space, sets the parent (local position kept), then
    // moves to `position2`.
    Engine::Task<> DoTwoMovesAsync(Engine::Vec2 position1, Engine::Ref<Engine::Transform> newParent,
                                   Engine::Vec2 position2);

    // The source recorded in _cts (the latest move's, while it runs), or nullptr.
    Engine::CancellationTokenSource* CurrentMoveSource() const noexcept { return _cts.get(); }
    // A move is driving the piece.
    bool IsMoving() const noexcept { return static_cast<bool>(_runningMove); }

protected:
    void OnDestroy() override;

private:
    using Source = std::shared_ptr<Engine::CancellationTokenSource>;
    class MoveRecord;

    Engine::Task<> RunOneLeg(Engine::BoundTo<Engine::OnEnd::Complete> move, Source source,
                             Engine::Vec2 position);
    Engine::Task<> RunTwoLegs(Engine::BoundTo<Engine::OnEnd::Complete> move, Source source,
                              Engine::Vec2 position1, Engine::Ref<Engine::Transform> newParent,
                              Engine::Vec2 position2);
    // Reports a cancellation error and places the piece at the move's final target.
    void OnMoveCancelled(const Engine::OperationCanceledError& error, Engine::Transform* parent,
                         Engine::Vec2 target);

    // Ends the running move, then records a new one and returns its source.
    Source StartMove();
    // Ends the running move where the piece stands; its task ends without error.
    void EndMove() noexcept;
    void SetColor();
    void SetDefault();

    Engine::Ref<Engine::Ui::SpriteRenderer> _spriteRenderer;
    Engine::Ref<Engine::Ui::SpriteRenderer> _preparedSprite;
    Engine::Ref<Elements::AnimationElements::MoveAnimation> _moveAnimation;
    ColorTable _mainColor;
    ColorTable _preparedColor;
    // The two tables flat, sorted by id, for the look-ups of every Init.
    std::vector<std::pair<std::int32_t, Engine::Color>> _mainColorById;
    std::vector<std::pair<std::int32_t, Engine::Color>> _preparedColorById;
    std::int32_t _id = 0;
    bool _isPrepared = false;
    Source _cts;
    // The move driving the piece, and the lifetime it follows. Unlike _cts they outlive SetDefault,
    // so a take-back can end the move.
    Source _runningMove;
    Engine::Lifetime _moveLifetime;
};

} // namespace Game::Pools
