#pragma once

#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "Engine/Core/Cancellation.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Transform.h"

#include <functional>
#include <memory>

namespace Game::MVP::Presentation::Presenters
{

// The popups' slide-in: the panel slides from wherever it stands to (0, 0) with its animation and
// `source`'s token. A cancellation snaps it to (0, 0); any other failure ends the task with that
// error after the end. At the end, however it ends, `source` is disposed of and `onEnd` runs with
// it, so the presenter can let go of it unless a later opening replaced it. The run holds the panel
// only through handles: a panel destroyed meanwhile ends the wait without error and is not touched.
Engine::Task<>
SlidePopupIn(Engine::Ref<Engine::Transform> popup,
             Engine::Ref<Elements::AnimationElements::MoveAnimation> animation,
             std::shared_ptr<Engine::CancellationTokenSource> source,
             std::function<void(const std::shared_ptr<Engine::CancellationTokenSource>&)> onEnd);

} // namespace Game::MVP::Presentation::Presenters
