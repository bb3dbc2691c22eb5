/*
 * Runs a poolable board piece: its colours by id, its prepared marker and its animated moves
 * between parents. A move starts through StartMove, which ends the previous one and creates a
 * fresh cancellation source and lifetime; a coroutine then awaits the animation under both.
 * Cancellation is caught and puts the piece directly at its final place, whereas EndMove stops the
 * tweens and ends the lifetime without placing it. Setup has to come before anything that colours,
 * prepares or moves the piece.
 */
#include "CodeBase/Game/Pools/GameElementView.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tweens/Tween.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace Game::Pools
{

namespace
{
constexpr Engine::Color TRANSPARENT_BLACK{0.0f, 0.0f, 0.0f, 0.0f};

using FlatTable = std::vector<std::pair<std::int32_t, Engine::Color>>;

// Binary search, so the table must be in ascending id order. Returns null for an unknown id; the
// pointer is good only until the table changes.
const Engine::Color* Find(const FlatTable& table, std::int32_t id)
{
    const auto entry = std::lower_bound(table.begin(), table.end(), id,
                                        [](const auto& pair, std::int32_t key) { return pair.first < key; });
    return entry != table.end() && entry->first == id ? &entry->second : nullptr;
}
} // namespace

void GameElementView::Pool::OnDespawned(GameElementView& element)
{
    // The move ends before the reset, so no tween goes on shifting a piece that lies in the pool.
    element.EndMove();
    element.SetDefault();
}

void GameElementView::Setup(Engine::Ref<Engine::Ui::SpriteRenderer> spriteRenderer,
                            Engine::Ref<Engine::Ui::SpriteRenderer> preparedSprite,
                            Engine::Ref<Elements::AnimationElements::MoveAnimation> moveAnimation,
                            ColorTable mainColor, ColorTable preparedColor)
{
    _spriteRenderer = std::move(spriteRenderer);
    _preparedSprite = std::move(preparedSprite);
    _moveAnimation = std::move(moveAnimation);
    _mainColor = std::move(mainColor);
    _preparedColor = std::move(preparedColor);
    // The flat copies take over the iteration order of the colour tables, and Find depends on that
    // order being ascending by id.
    _mainColorById.assign(_mainColor.begin(), _mainColor.end());
    _preparedColorById.assign(_preparedColor.begin(), _preparedColor.end());
}

void GameElementView::Init(Engine::Transform& parent, std::int32_t id, Engine::Vec2 place)
{
    // Parent first: the place is a local position and has to be read in the new parent's space.
    GetTransform().SetParent(&parent);
    _id = id;
    GetTransform().SetLocalPosition({place.x, place.y, 0.0f});
    SetColor();
}

void GameElementView::Init(std::int32_t id)
{
    // Changes the piece's identity where it stands, keeping its parent and position.
    _id = id;
    SetColor();
}

void GameElementView::Prepare(bool isPrepare)
{
    _isPrepared = isPrepare;
    _preparedSprite->GetGameObject().SetActive(_isPrepared);
}

void GameElementView::SetNewParent(Engine::Transform& parent)
{
    GetTransform().SetParent(&parent);
}

// Disposes of its move's source and forgets it wherever it is still recorded, however the move ends:
// played out, failed, or ended with its frame.
class GameElementView::MoveRecord
{
public:
    MoveRecord(GameElementView& view, Source source) : _view(view), _source(std::move(source)) {}
    MoveRecord(const MoveRecord&) = delete;
    MoveRecord& operator=(const MoveRecord&) = delete;

    ~MoveRecord()
    {
        _source->Dispose();
        if (GameElementView* view = _view.Get())
        {
            // Compared by source, because a newer move may already have stored its own here, and
            // that one must survive the end of an older move.
            if (view->_cts == _source)
                view->_cts.reset();
            if (view->_runningMove == _source)
                view->_runningMove.reset();
        }
    }

private:
    Engine::Ref<GameElementView> _view;
    Source _source;
};

Engine::Task<> GameElementView::DoMoveAsync(Engine::Vec2 position, Engine::Ref<Engine::Transform> newParent)
{
    // Ends the old move before the parent changes, since its tween aims at a position in the old
    // parent's space. The second EndMove, inside StartMove, then finds nothing running and
    // returns.
    EndMove();
    if (Engine::Transform* parent = newParent.Get())
        GetTransform().SetParent(parent);
    Source source = StartMove();
    return RunOneLeg(_moveLifetime, std::move(source), position);
}

Engine::Task<> GameElementView::DoTwoMovesAsync(Engine::Vec2 position1,
                                                Engine::Ref<Engine::Transform> newParent,
                                                Engine::Vec2 position2)
{
    // The parent stays as it is for now: position1 is reached under the current parent, and
    // position2 is local to newParent, set between the legs.
    Source source = StartMove();
    return RunTwoLegs(_moveLifetime, std::move(source), position1, std::move(newParent), position2);
}

// Both follow the move's lifetime and the piece's life: once either ends they never resume.
Engine::Task<> GameElementView::RunOneLeg(Engine::BoundTo<Engine::OnEnd::Complete>, Source source,
                                          Engine::Vec2 position)
{
    // Declared outside the try block, so it is still alive while a cancellation is handled and
    // cleans up only when the coroutine's frame goes.
    const MoveRecord record(*this, source);
    try
    {
        co_await _moveAnimation->DoMoveAnimationAsync(position, source->Token());
    }
    catch (const Engine::OperationCanceledError& error)
    {
        // No parent is passed because DoMoveAsync has already set it before the coroutine began.
        OnMoveCancelled(error, nullptr, position);
    }
}

Engine::Task<> GameElementView::RunTwoLegs(Engine::BoundTo<Engine::OnEnd::Complete>, Source source,
                                           Engine::Vec2 position1, Engine::Ref<Engine::Transform> newParent,
                                           Engine::Vec2 position2)
{
    const MoveRecord record(*this, source);
    try
    {
        co_await _moveAnimation->DoMoveAnimationAsync(position1, source->Token());
        // A receiving container that is gone leaves the piece where the first leg ended.
        if (!newParent)
            co_return;
        // Has to happen between the legs, because the second target is measured in the receiving
        // container's space.
        GetTransform().SetParent(newParent.Get());
        co_await _moveAnimation->DoMoveAnimationAsync(position2, source->Token());
    }
    catch (const Engine::OperationCanceledError& error)
    {
        // A cancellation in either leg skips what is left and goes for the second target, even if
        // the first was never reached.
        OnMoveCancelled(error, newParent.Get(), position2);
    }
}

void GameElementView::OnMoveCancelled(const Engine::OperationCanceledError& error, Engine::Transform* parent,
                                      Engine::Vec2 target)
{
    std::cout << error.what() << '\n';
    // A tween cut short in its delay plays on: stop it, or it would carry the piece off its target.
    Engine::Tweens::KillTweensOf(GetTransform());
    // Set before the position, so the target is taken as local to the new parent.
    if (parent != nullptr)
        GetTransform().SetParent(parent);
    GetTransform().SetLocalPosition({target.x, target.y, 0.0f});
}

GameElementView::Source GameElementView::StartMove()
{
    // The previous move must be over before its fields are overwritten; otherwise its lifetime
    // could no longer be ended from here.
    EndMove();
    auto source = std::make_shared<Engine::CancellationTokenSource>();
    _cts = source;
    _runningMove = source;
    _moveLifetime = Engine::Lifetime::Create();
    return source;
}

void GameElementView::EndMove() noexcept
{
    if (!_runningMove)
        return;
    // Cleared before the lifetime ends, so a nested call made during that step returns at the
    // check above.
    _runningMove.reset();
    Engine::Tweens::KillTweensOf(GetTransform());
    _moveLifetime.End();
}

void GameElementView::SetColor()
{
    // An id without an entry leaves the colour as it was, so a piece fresh from SetDefault stays
    // fully transparent.
    if (const Engine::Color* color = Find(_mainColorById, _id))
        _spriteRenderer->SetColor(*color);
    if (const Engine::Color* color = Find(_preparedColorById, _id))
        _preparedSprite->SetColor(*color);
}

void GameElementView::SetDefault()
{
    _id = 0;
    _spriteRenderer->SetColor(TRANSPARENT_BLACK);
    _preparedSprite->SetColor(TRANSPARENT_BLACK);
    _cts.reset();
}

void GameElementView::OnDestroy()
{
    // Ends the move's lifetime while the members are still intact, so its coroutine does not
    // resume on a destroyed piece.
    EndMove();
    _cts.reset();
}

} // namespace Game::Pools
