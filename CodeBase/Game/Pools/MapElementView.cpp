/*
 * Shows a numbered node and slides it with an animation, running one coroutine per move.
 * DoMoveAsync creates a source, starts the animation with its token and passes the task to
 * MoveAsync, which is bound to the node's spawn lifetime and waits for it. The text and the
 * animation must be set before they are used, as both are fetched through the Require helpers.
 */
#include "CodeBase/Game/Pools/MapElementView.h"

#include "CodeBase/Core/MVP/Views/RequireWidget.h"
#include "CodeBase/Game/Data/SaturatingMath.h"
#include "Engine/Core/GameObject.h"

#include <iostream>
#include <string>
#include <utility>

namespace Game::Pools
{

void MapElementView::Pool::OnDespawned(MapElementView& item)
{
    item.SetDefault();
}

void MapElementView::Init(std::int32_t number, Engine::Transform& parent)
{
    _number = number;
    RequireNumberText().SetText(std::to_string(Data::SaturatingAdd(number, 1)));
    Engine::Transform& transform = GetTransform();
    transform.SetParent(&parent);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

Engine::Task<> MapElementView::DoMoveAsync(Engine::Vec2 position)
{
    Elements::AnimationElements::MoveAnimation& animation = RequireAnimation();
    auto cts = std::make_shared<Engine::CancellationTokenSource>();
    // The node keeps a share of its own, because cts itself is moved into the coroutine below.
    _cts = cts;
    Engine::Task<> move = animation.DoMoveAnimationAsync(position, cts->Token());
    return MoveAsync(GetGameObject().SpawnLifetime(), std::move(move), std::move(cts), position);
}

// Follows the node's spawn lifetime and its life: a take-back or a destruction ends the move
// without error, its tween stopped where it stands. The source is released however the move ends.
Engine::Task<> MapElementView::MoveAsync(Engine::BoundTo<Engine::OnEnd::Complete>, Engine::Task<> move,
                                         std::shared_ptr<Engine::CancellationTokenSource> cts,
                                         Engine::Vec2 position)
{
    const MoveEnd end{*this, cts};
    try
    {
        co_await move;
    }
    catch (const Engine::OperationCanceledError& error)
    {
        std::cout << error.what() << '\n';
        GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    }
}

MapElementView::MoveEnd::~MoveEnd()
{
    cts->Dispose();
    // If a second move starts while the first still runs, _cts already holds the second source,
    // and the end of the first must leave it there.
    if (node._cts == cts)
        node._cts.reset();
}

void MapElementView::SetDefault()
{
    RequireNumberText().SetText("");
    _number = 0;
}

void MapElementView::OnDestroy()
{
    // Drops only the node's share; a running move holds its own and disposes the source through
    // MoveEnd.
    _cts.reset();
}

Engine::Ui::Text& MapElementView::RequireNumberText() const
{
    return Core::MVP::Views::RequireWidget(_numberText, "The map node", *this, "number text");
}

Elements::AnimationElements::MoveAnimation& MapElementView::RequireAnimation() const
{
    return Core::MVP::Views::RequireWidget(_animation, "The map node", *this, "move animation");
}

} // namespace Game::Pools
