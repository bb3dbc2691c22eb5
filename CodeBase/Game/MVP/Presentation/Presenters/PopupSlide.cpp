/*
 * Wraps a popup's move animation so that success, cancellation and failure all pass through the
 * same ending: an error is held back while the source is disposed of and the callback runs, and is
 * rethrown only afterwards.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/PopupSlide.h"

#include <exception>

namespace Game::MVP::Presentation::Presenters
{

Engine::Task<>
SlidePopupIn(Engine::Ref<Engine::Transform> popup,
             Engine::Ref<Elements::AnimationElements::MoveAnimation> animation,
             std::shared_ptr<Engine::CancellationTokenSource> source,
             std::function<void(const std::shared_ptr<Engine::CancellationTokenSource>&)> onEnd)
{
    std::exception_ptr failure;
    try
    {
        co_await animation->DoMoveAnimationAsync({0.0f, 0.0f}, source->Token());
    }
    catch (const Engine::OperationCanceledError&)
    {
        // Looked up again after the wait, because the panel may have been destroyed meanwhile.
        if (Engine::Transform* panel = popup.Get())
            panel->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    source->Dispose();
    if (onEnd)
        onEnd(source);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Game::MVP::Presentation::Presenters
