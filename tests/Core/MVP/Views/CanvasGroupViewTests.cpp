/*
 * Checks that a view shows and hides its screen through the canvas group alone. Each case builds a
 * live object carrying a group and a view bound to a counting presenter, calls Show or Hide, then
 * compares the group's three values and the presenter's counts. The object has to stay active
 * throughout, since deactivating it would also disable the presenter.
 */
#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "CodeBase/Core/MVP/Presenters/IPresenter.h"
#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/CanvasGroup.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace
{

using Core::MVP::Views::CanvasGroupView;

struct CountingPresenter : Core::MVP::Presenters::IPresenter
{
    void Enable() override { ++enables; }
    void Disable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

struct ScreenRig
{
    // The group is handed over before Construct, so the view is fully wired when its presenter is
    // enabled; that one enable is where the counts start.
    ScreenRig()
    {
        runtime.GetLogger().SetEcho(false);
        Engine::GameObject& object = Engine::GameObject::Create("Screen");
        group = object.AddComponent<Engine::Ui::CanvasGroup>();
        view = object.AddComponent<CanvasGroupView>();
        view->SetCanvasGroup(group);
        view->Construct(presenter);
    }

    // Bundles alpha, interactable and raycast blocking so that one comparison covers the whole
    // visible state: (0, false, false) hidden, (1, true, true) shown.
    std::tuple<float, bool, bool> Group() const
    {
        return {group->Alpha(), group->Interactable(), group->BlocksRaycasts()};
    }

    Engine::Runtime runtime;
    Engine::Ref<Engine::Ui::CanvasGroup> group;
    Engine::Ref<CanvasGroupView> view;
    std::shared_ptr<CountingPresenter> presenter = std::make_shared<CountingPresenter>();
};

struct VisibilityCase
{
    const char* name;
    std::function<void(CanvasGroupView&)> act;
    std::tuple<float, bool, bool> group;
};

TEST(CanvasGroupView, ShowsAndHidesThroughItsGroupWithoutTouchingThePresenter)
{
    const std::vector<VisibilityCase> cases = {
        {"hide", [](CanvasGroupView& v) { v.Hide(); }, {0.0f, false, false}},
        {"show after hide",
         [](CanvasGroupView& v)
         {
             v.Hide();
             v.Show();
         },
         {1.0f, true, true}},
        {"show twice",
         [](CanvasGroupView& v)
         {
             v.Hide();
             v.Show();
             v.Show();
         },
         {1.0f, true, true}},
        {"hide twice",
         [](CanvasGroupView& v)
         {
             v.Hide();
             v.Hide();
         },
         {0.0f, false, false}},
    };

    for (const VisibilityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case keeps the counts independent: one enable from Construct, and
        // none added by showing or hiding.
        ScreenRig rig;
        c.act(*rig.view);
        EXPECT_EQ(rig.Group(), c.group);
        EXPECT_TRUE(rig.view->GetGameObject().ActiveSelf());
        EXPECT_EQ(rig.presenter->enables, 1);
        EXPECT_EQ(rig.presenter->disables, 0);
    }
}

// The view never receives a group here. Both calls must throw, and the message must carry the
// object's name so that the failing screen can be identified.
TEST(CanvasGroupView, WithoutACanvasGroupShowAndHideFailNamingTheView)
{
    Engine::Runtime runtime;
    Engine::Ref<CanvasGroupView> view =
        Engine::GameObject::Create("Orphan Screen").AddComponent<CanvasGroupView>();
    for (const auto& call : std::vector<std::function<void()>>{[&] { view->Show(); }, [&] { view->Hide(); }})
    {
        try
        {
            call();
            FAIL() << "expected NullReferenceException";
        }
        catch (const Core::Extensions::NullReferenceException& error)
        {
            EXPECT_NE(std::string(error.what()).find("Orphan Screen"), std::string::npos) << error.what();
        }
    }
}

} // namespace
