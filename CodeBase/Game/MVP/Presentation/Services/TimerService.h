#pragma once

#include "CodeBase/Game/Data/Enums/CallbackType.h"
#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Inject.h"

#include <functional>
#include <memory>

namespace Game::MVP::Presentation::Services
{

// Measures the least time the loading window stays open (JsonsSettings::LoadDuration, scaled game time).
class TimerService final : public std::enable_shared_from_this<TimerService>
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<const Data::Settings::GameSettings>>;
    using Callback = std::function<void(Data::Enums::CallbackType)>;

    explicit TimerService(std::shared_ptr<const Data::Settings::GameSettings> gameSettings);

    // True until a wait starts and again once it has ended.
    bool IsTimerFinish() const noexcept { return _isTimerFinish; }

    // Clears IsTimerFinish() at once, waits the duration (ending at a later frame's update, never inside
    // the call, not even for 0), sets it again and then reports CallbackType::Timer. A negative duration
    // ends the task with Engine::ArgumentError, leaving the flag false and the callback uncalled.
    Engine::Task<> StartTimerAsync(Callback callback = {});

private:
    float _duration;
    bool _isTimerFinish = true;
};

} // namespace Game::MVP::Presentation::Services
