#pragma once

#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "EndToEnd/GameHarness.h"
#include "Engine/Ui/CanvasGroup.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace BadInput
{

// What keeps a level from being played: a fatal or unhandled error, the head-up display not shown,
// or a container or a piece not drawn. Empty when nothing does.
inline std::string WhatHidesTheLevel(const EndToEnd::GameHarness& game)
{
    using Game::MVP::Presentation::Views::LevelView;
    if (game.runtime.HasFatalError())
        return "fatal error: " + game.runtime.FatalError();
    if (!game.runtime.UnhandledErrors().empty())
        return "unhandled error: " + game.runtime.UnhandledErrors().front();
    const auto* level = game.runtime.FindObjectOfType<LevelView>(true);
    if (!level || !level->CanvasGroup() || level->CanvasGroup()->Alpha() != 1.0f ||
        !level->CanvasGroup()->Interactable() || !game.display.IsShown(level->GetGameObject()) ||
        !level->LevelText() || !game.display.IsShown(level->LevelText()->GetGameObject()))
        return "the head-up display is hidden";
    const auto containers = game.Containers();
    if (containers.empty())
        return "the board has no containers";
    for (const auto* container : containers)
    {
        if (!container->Model())
            return "container " + std::to_string(container->ID()) + " stands on the board without a model";
        if (!game.display.IsShown(container->GetGameObject()))
            return "container " + std::to_string(container->ID()) + " is hidden";
        for (const auto& piece : container->Elements())
            if (!game.display.IsShown(piece->GetGameObject()))
                return "a piece of container " + std::to_string(container->ID()) + " is hidden";
    }
    return {};
}

// A move the rules allow on the board: the top run of one open container onto another open one that
// is empty or has the same colour on top and room for the run.
inline std::optional<std::pair<std::size_t, std::size_t>> AnyMove(const EndToEnd::GameHarness& game)
{
    const auto board = game.Board();
    const auto containers = game.Containers();
    const std::int32_t capacity = game.boot->Settings()->LevelSettings().GridElementCapacity();
    for (std::size_t from = 0; from < board.size(); ++from)
    {
        if (board[from].empty() || containers[from]->IsLocked())
            continue;
        std::size_t run = 0;
        while (run < board[from].size() && board[from][board[from].size() - 1 - run] == board[from].back())
            ++run;
        for (std::size_t to = 0; to < board.size(); ++to)
            if (to != from && !containers[to]->IsLocked() &&
                (board[to].empty() || board[to].back() == board[from].back()) &&
                static_cast<std::int32_t>(board[to].size() + run) <= capacity)
                return std::make_pair(from, to);
    }
    return std::nullopt;
}

// From the shown menu: the play button opens the level, and one move plays, with the head-up display,
// every container and every piece drawn throughout.
inline ::testing::AssertionResult PlaysAMove(EndToEnd::GameHarness& game)
{
    using Game::MVP::Presentation::Views::LevelView;
    using Game::MVP::Presentation::Views::MenuView;
    const auto* menu = game.runtime.FindObjectOfType<MenuView>(true);
    game.Tap(menu->PlayButton()->GetGameObject());
    const auto isOpen = [&]
    {
        const auto* level = game.runtime.FindObjectOfType<LevelView>(true);
        return game.runtime.HasFatalError() ||
               (level && level->CanvasGroup() && level->CanvasGroup()->Alpha() == 1.0f && !game.Containers().empty());
    };
    if (!game.StepUntil(isOpen, 120))
        return ::testing::AssertionFailure() << "the level did not open within 120 frames";
    game.host.StepFrames(40); // the board settles
    if (const std::string fault = WhatHidesTheLevel(game); !fault.empty())
        return ::testing::AssertionFailure() << "when the level opened, " << fault;
    const auto move = AnyMove(game);
    if (!move)
        return ::testing::AssertionFailure() << "the dealt board allows no move";
    const auto before = game.Board();
    game.TapContainer(move->first);
    game.TapContainer(move->second);
    game.host.StepFrames(45); // the move ends
    if (const std::string fault = WhatHidesTheLevel(game); !fault.empty())
        return ::testing::AssertionFailure() << "after a move, " << fault;
    if (game.Board() == before)
        return ::testing::AssertionFailure() << "the move from container " << move->first << " to "
                                             << move->second << " did not play";
    return ::testing::AssertionSuccess();
}

} // namespace BadInput
