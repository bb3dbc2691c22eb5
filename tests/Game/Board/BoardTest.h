#pragma once

#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Game/Board/BoardScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace GameTests
{

// A runtime on a headless host at 60 frames a second with a display that presents every frame.
class BoardTest : public ::testing::Test
{
protected:
    BoardTest()
    {
        runtime.GetLogger().SetEcho(false);
        display.AttachTo(host);
    }

    // A composed board, dealt and built, one frame stepped so the board view has arranged it.
    BoardScene& MakeBoard(Game::Data::Settings::GameSettings::Values values = BoardSettings(),
                          BoardLook look = {}, std::uint32_t dealSeed = 1)
    {
        board = std::make_unique<BoardScene>(std::move(values), std::move(look), dealSeed);
        board->PrepareLevel();
        host.StepFrame();
        return *board;
    }

    // Steps frames until no piece moves, wherever it is; false if that takes more than `maxFrames`.
    bool Settle(int maxFrames = 600)
    {
        return host.StepUntil(
            [this]
            {
                for (const auto* piece : runtime.FindObjectsOfType<Game::Pools::GameElementView>(true))
                    if (piece->IsMoving())
                        return false;
                return true;
            },
            maxFrames);
    }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
    Engine::Ui::HeadlessDisplay display{runtime};
    std::unique_ptr<BoardScene> board;
};

} // namespace GameTests
