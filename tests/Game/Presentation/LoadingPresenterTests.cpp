/*
 * Checks that the loading screen's presenter shows its view when the Loading window opens and
 * hides it when that window closes, by opening and closing windows and looking at the view's
 * visibility. The fixture binds the presenter before each test and leaves the view visible, as
 * authored.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/LoadingPresenter.h"
#include "Game/Presentation/ScreenFixture.h"

namespace
{

using Core::Extensions::ArgumentNullException;
using Game::MVP::Presentation::Presenters::LoadingPresenter;
using Game::MVP::Presentation::Views::LoadingView;
using namespace Game::Shared::Windows;

class LoadingPresenterTest : public GameTests::ScreenFixture
{
protected:
    // Members are initialised before this body runs, so the view exists when the presenter is
    // given it.
    LoadingPresenterTest() { view->Construct(std::make_shared<LoadingPresenter>(view, windowFsm)); }

    Engine::Ref<LoadingView> view = MakeScreenView<LoadingView>("Loading");
};

TEST_F(LoadingPresenterTest, ShowsWhileItsOwnWindowIsOpenAndIgnoresTheOthers)
{
    // The authored view starts visible, so it is hidden first to show that opening Menu does not
    // bring it up.
    view->Hide();
    Open<Menu>();
    EXPECT_FALSE(IsShown(view));

    Open<Loading>(); // closes Menu, opens Loading
    EXPECT_TRUE(IsShown(view));
    Open<Settings>(false);
    Close<Settings>();
    EXPECT_TRUE(IsShown(view));

    Close<Loading>();
    EXPECT_FALSE(IsShown(view));
    Close<Loading>();
    EXPECT_FALSE(IsShown(view));
}

TEST_F(LoadingPresenterTest, KeepsTheAuthoredVisibilityUntilItsWindowFirstOpens)
{
    Open<Menu>();
    Close<Menu>();
    EXPECT_TRUE(IsShown(view));
}

TEST_F(LoadingPresenterTest, DisabledPresenterNoLongerFollowsTheWindowUntilEnabledAgain)
{
    view->GetGameObject().SetActive(false); // disables the view and with it the presenter
    Open<Loading>();
    Close<Loading>();
    EXPECT_TRUE(IsShown(view));

    view->GetGameObject().SetActive(true);
    // Loading is already closed by now; closing it again still reaches the presenter once it is
    // enabled, and hides the view.
    Close<Loading>();
    EXPECT_FALSE(IsShown(view));
}

TEST_F(LoadingPresenterTest, DestroyedViewIsNoLongerTouched)
{
    Engine::Destroy(view->GetGameObject());
    host.StepFrame();
    EXPECT_NO_THROW(Open<Loading>());
    EXPECT_NO_THROW(Close<Loading>());
}

TEST_F(LoadingPresenterTest, MissingCollaboratorIsRefusedNamingItInParameterOrder)
{
    struct Case
    {
        bool withView;
        bool withFsm;
        const char* name;
    };
    // With both missing, view is named because it comes first in the parameter order.
    for (const Case c :
         {Case{false, false, "view"}, Case{false, true, "view"}, Case{true, false, "windowFsm"}})
    {
        try
        {
            LoadingPresenter presenter(c.withView ? view : Engine::Ref<LoadingView>(),
                                       c.withFsm ? windowFsm : nullptr);
            ADD_FAILURE() << "accepted a missing " << c.name;
        }
        catch (const ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
}

} // namespace
