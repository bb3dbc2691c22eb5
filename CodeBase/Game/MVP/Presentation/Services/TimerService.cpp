#include "CodeBase/Game/MVP/Presentation/Services/TimerService.h"

#include <utility>

namespace Game::MVP::Presentation::Services
{

TimerService::TimerService(std::shared_ptr<const Data::Settings::GameSettings> gameSettings)
    : _duration(gameSettings->JsonsSettings().LoadDuration())
{
}

Engine::Task<> TimerService::StartTimerAsync(Callback callback)
{
    _isTimerFinish = false;

    // The wait may outlast the service; a service that is gone by then is not touched again.
    const std::weak_ptr<TimerService> life = weak_from_this();
    const bool shared = !life.expired();

    Engine::Delay wait(_duration);
    co_await wait;
    if (shared && life.expired())
        co_return;

    _isTimerFinish = true;
    if (callback)
        callback(Data::Enums::CallbackType::Timer);
}

} // namespace Game::MVP::Presentation::Services
