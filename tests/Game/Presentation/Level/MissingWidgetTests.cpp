/*
 * Checks that a level screen object with a widget left out fails with a message naming the object
 * and the property. A table pairs an action with the start of its expected message, and one loop
 * runs every action and inspects the exception. Some widgets are needed as soon as the presenter
 * is bound, others only when the window opens or the texts are refreshed, so each action goes just
 * as far as the first use it is about.
 */
#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "CodeBase/Game/Ads/AdService.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/LevelPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/SettingsPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/WinPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "Engine/Ads/RecordingAdNetwork.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Game/Presentation/Level/LevelScreensFixture.h"

#include <exception>
#include <functional>
#include <gmock/gmock.h>
#include <string>

namespace
{

using Game::Data::Enums::BoosterType;
using Game::MVP::Presentation::Presenters::LevelPresenter;
using Game::MVP::Presentation::Presenters::SettingsPresenter;
using Game::MVP::Presentation::Presenters::WinPresenter;
using Game::MVP::Presentation::Views::LevelView;
using Game::MVP::Presentation::Views::SettingsView;
using Game::MVP::Presentation::Views::WinView;
using namespace Game::Shared::Windows;

// Views of the level screens whose scene builder left a widget out: the first use of that widget
// names the view and the property, never an empty handle.
class MissingWidgetTest : public GameTests::LevelScreensTest
{
protected:
    // An empty record is enough here. It is loaded once, so that `save` and `levelService` exist
    // for every case; the cases share them.
    MissingWidgetTest() { LoadSave({}); }

    // A level view with its four buttons, the rest left ou
    Engine::Ref<LevelView> LevelViewWithButtonsOnly()
    {
        // The buttons alone let binding succeed when there are no booster entries, which moves the
        // first failure on to the level text at opening.
        Engine::Ref<LevelView> view = MakeCanvasView<LevelView>("Bare level");
        Engine::GameObject& root = view->GetGameObject();
        view->SetExitButton(&MakeButton("Exit", root, {-420, 840}, "Back"));
        view->SetSettingsButton(&MakeButton("Settings", root, {-180, 840}, "Settings"));
        view->SetRestartButton(&MakeButton("Restart", root, {420, 580}, "Restart"));
        view->SetCancelButton(&MakeButton("Cancel", root, {300, -400}, "Cancel"));
        return view;
    }

    void BindLevel(const Engine::Ref<LevelView>& view)
    {
        // Binding happens inside Construct, so a view lacking a button throws from this call.
        view->Construct(std::make_shared<LevelPresenter>(view, windowFsm, save, levelService));
    }

    // Used by the settings case, whose audio registry has to be parsed against a backend.
    Engine::Audio::NullAudioBackend& backend =
        runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
};

TEST_F(MissingWidgetTest, AMissingWidgetIsNamedWithItsViewAtItsFirstUse)
{
    struct Case
    {
        const char* name;
        std::function<void()> use;
        // Only the start of the message; the loop appends the ending that all of them share.
        const char* message;
    };
    const Case cases[] = {
        {"level view, bound without widgets", [this] { BindLevel(MakeCanvasView<LevelView>("Bare level")); },
         "The level view 'Bare level' has no SettingsButton"},
        {"level view, opened without its level text",
         [this]
         {
             // Binding must pass without an exception; it is opening the window that first asks
             // for the level text.
             BindLevel(LevelViewWithButtonsOnly());
             Open<Level>();
         },
         "The level view 'Bare level' has no LevelText"},
        {"level view, opened with a booster entry left out",
         [this]
         {
             // The booster list holds a real Shuffle entry followed by an empty one, and the index
             // in the message counts from zero, hence [1]. No window is opened in this case, so
             // the empty entry is met during binding.
             Engine::Ref<LevelView> view = LevelViewWithButtonsOnly();
             view->SetLevelText(&MakeText("LevelText", view->GetGameObject(), {0, 720}, "Level ?"));
             view->SetBoosterButtons(
                 {MakeBooster(BoosterType::Shuffle, view->GetGameObject(), {-300, -620}).element, {}});
             BindLevel(view);
         },
         "The level view 'Bare level' has no BoosterButtons[1]"},
        {"booster button, refreshed without widgets",
         [this]
         {
             // A booster element without any view: the message names its own object. It gets a
             // type and its services first, so that the widgets are all it lacks when UpdateTexts
             // runs.
             auto& booster = MakeRect("Bare booster", MakeCanvas("Canvas"), {})
                                 .AddComponent<Game::Elements::UiElements::BoosterElement>();
             booster.SetType(BoosterType::BackStep);
             booster.Construct(settings, save, levelService);
             booster.UpdateTexts();
         },
         "The booster button 'Bare booster' has no HintText"},
        {"settings view, bound without widgets",
         [this]
         {
             // The settings service is complete, which leaves the view's absent widgets as the
             // only reason for Construct to throw.
             auto service = std::make_shared<Game::MVP::Presentation::Services::SettingsService>(
                 save, settings, GameTests::LevelScreensAudioRegistry(backend));
             Engine::Ref<SettingsView> view = MakeCanvasView<SettingsView>("Bare settings");
             view->Construct(std::make_shared<SettingsPresenter>(view, windowFsm, service));
         },
         "The settings view 'Bare settings' has no CloseButton"},
        {"win view, bound without widgets",
         [this]
         {
             // The recording network takes the place of a real ad network, so the presenter gets
             // every collaborator it asks for.
             auto adService = std::make_shared<Game::Ads::AdService>(
                 settings, save, std::make_shared<Engine::Ads::RecordingAdNetwork>());
             Engine::Ref<WinView> view = MakeCanvasView<WinView>("Bare win");
             view->Construct(
                 std::make_shared<WinPresenter>(view, windowFsm, settings, save, levelService, adService));
         },
         "The win view 'Bare win' has no ContinueButton"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Handlers are tried in order, so the specific one stands first. The general one turns
        // another standard exception into a failure of this case alone, and the remaining cases
        // still run.
        try
        {
            c.use();
            ADD_FAILURE() << "a missing widget went unnoticed";
        }
        catch (const Core::Extensions::NullReferenceException& error)
        {
            // Looks for a substring, so text around the expected part does not matter, but the
            // name, the property and the advice must appear together in this order.
            EXPECT_THAT(error.what(),
                        ::testing::HasSubstr(std::string(c.message) + "; the scene builder must set one"));
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << "not named: " << error.what();
        }
    }
}

} // namespace
