#include "CodeBase/Game/Pools/GameElementView.h"

#include "Engine/Core/GameObject.h"

#include <exception>
#include <iostream>
#include <utility>

namespace Game::Pools
{

namespace
{
constexpr Engine::Color TRANSPARENT_BLACK{0.0f, 0.0f, 0.0f, 0.0f};
}

void GameElementView::Pool::OnDespawned(GameElementView& element)
{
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
}

void GameElementView::Init(Engine::Transform& parent, std::int32_t id, Engine::Vec2 place)
{
    GetTransform().SetParent(&parent);
    _id = id;
    GetTransform().SetLocalPosition({place.x, place.y, 0.0f});
    SetColor();
}

void GameElementView::Init(std::int32_t id)
{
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

Engine::Task<> GameElementView::DoMoveAsync(Engine::Vec2 position, Engine::Ref<Engine::Transform> newParent)
{
    EndMove();
    if (Engine::Transform* parent = newParent.Get())
        GetTransform().SetParent(parent);
    return RunOneLeg(Engine::Ref<GameElementView>(this), StartMove(), position);
}

Engine::Task<> GameElementView::DoTwoMovesAsync(Engine::Vec2 position1,
                                                Engine::Ref<Engine::Transform> newParent,
                                                Engine::Vec2 position2)
{
    EndMove();
    return RunTwoLegs(Engine::Ref<GameElementView>(this), StartMove(), position1, std::move(newParent),
                      position2);
}

// Not member coroutines: a move outlives neither the piece nor its own end, and says so after every
// wait instead of being abandoned with an error.
Engine::Task<> GameElementView::RunOneLeg(Engine::Ref<GameElementView> self, Source move,
                                          Engine::Vec2 position)
{
    std::exception_ptr failure;
    try
    {
        co_await self->_moveAnimation->DoMoveAnimationAsync(position, move->Token());
    }
    catch (const Engine::OperationCanceledError& error)
    {
        if (!IsEnded(self, move))
        {
            std::cout << error.what() << '\n';
            self->GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        }
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    Finish(self, move);
    if (failure)
        std::rethrow_exception(failure);
}

Engine::Task<> GameElementView::RunTwoLegs(Engine::Ref<GameElementView> self, Source move,
                                           Engine::Vec2 position1, Engine::Ref<Engine::Transform> newParent,
                                           Engine::Vec2 position2)
{
    std::exception_ptr failure;
    try
    {
        co_await self->_moveAnimation->DoMoveAnimationAsync(position1, move->Token());
        // A receiving container that is gone leaves the piece where the first leg ended.
        if (!IsEnded(self, move) && newParent)
        {
            self->GetTransform().SetParent(newParent.Get());
            co_await self->_moveAnimation->DoMoveAnimationAsync(position2, move->Token());
        }
    }
    catch (const Engine::OperationCanceledError& error)
    {
        if (!IsEnded(self, move))
        {
            std::cout << error.what() << '\n';
            if (Engine::Transform* parent = newParent.Get())
                self->GetTransform().SetParent(parent);
            self->GetTransform().SetLocalPosition({position2.x, position2.y, 0.0f});
        }
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    Finish(self, move);
    if (failure)
        std::rethrow_exception(failure);
}

bool GameElementView::IsEnded(const Engine::Ref<GameElementView>& self, const Source& move) noexcept
{
    const GameElementView* view = self.Get();
    return view == nullptr || view->_runningMove != move;
}

void GameElementView::Finish(const Engine::Ref<GameElementView>& self, const Source& move) noexcept
{
    move->Dispose();
    if (GameElementView* view = self.Get())
    {
        if (view->_cts == move)
            view->_cts.reset();
        if (view->_runningMove == move)
            view->_runningMove.reset();
    }
}

GameElementView::Source GameElementView::StartMove()
{
    auto move = std::make_shared<Engine::CancellationTokenSource>();
    _cts = move;
    _runningMove = move;
    return move;
}

void GameElementView::EndMove() noexcept
{
    // The cancelled token stops the tween at its next update, before it advances; the move sees
    // that it was ended and does nothing more.
    if (Source move = std::exchange(_runningMove, nullptr); move && !move->IsDisposed())
        move->Cancel();
}

void GameElementView::SetColor()
{
    if (auto color = _mainColor.find(_id); color != _mainColor.end())
        _spriteRenderer->SetColor(color->second);
    if (auto color = _preparedColor.find(_id); color != _preparedColor.end())
        _preparedSprite->SetColor(color->second);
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
    EndMove();
    _cts.reset();
}

} // namespace Game::Pools
