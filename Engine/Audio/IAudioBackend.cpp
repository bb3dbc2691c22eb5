/*
 * Hands out voice ids from one process-wide atomic counter, starting at 1 so that 0 stays free for
 * "none".
 */
#include "Engine/Audio/IAudioBackend.h"

#include <atomic>

namespace Engine::Audio
{

VoiceId NewVoiceId() noexcept
{
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Engine::Audio
