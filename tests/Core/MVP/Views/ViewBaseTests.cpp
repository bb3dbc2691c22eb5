/*
 * Checks how a view binds, replaces and releases its presenter, and in what order it does so.
 * Presenters and view write to one shared log, so a single list comparison covers both which calls
 * happened and their sequence. Each test builds a rig, clears the log after its setup, acts, and
 * compares what was added. Activation of the view's object or its parent, and enabling of the view
 * itself, is what reaches the bound presenter.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Core/MVP/Presenters/IPresenter.h"
#include "CodeBase/Core/MVP/Views/ViewBase.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Core::MVP::Presenters::IPresenter;
using Core::MVP::Views::ViewBase;

using Log = std::vector<std::string>;

// The name prefix tells two presenters apart in the shared log, which is held by reference and so
// has to outlive the presenter.
class RecordingPresenter : public IPresenter
{
public:
    RecordingPresenter(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    void Enable() override { _log.push_back(_name + ".Enable"); }
    void Disable() override { _log.push_back(_name + ".Disable"); }

private:
    std::string _name;
    Log& _log;
};

// Logs its hooks with the object's activation at that moment.
class RecordingView : public ViewBase
{
public:
    explicit RecordingView(Log& log) : _log(log) {}

protected:
    void OnBeforeConstruct() override { _log.push_back(Hook("OnBeforeConstruct")); }
    void OnAfterConstruct() override { _log.push_back(Hook("OnAfterConstruct")); }
    void OnBeforeDestroy() override { _log.push_back("OnBeforeDestroy"); }

private:
    std::string Hook(const char* name) const
    {
        return std::string(name) + (GetGameObject().ActiveSelf() ? " (active)" : " (inactive)");
    }

    Log& _log;
};

// A view on a child object under a parent, with two presenters to bind.
struct ViewRig
{
    // The view sits on a child object so that a test can switch off the parent while leaving the
    // view's own object alone.
    ViewRig()
    {
        runtime.GetLogger().SetEcho(false);
        Engine::GameObject& parentObject = Engine::GameObject::Create("Parent");
        Engine::GameObject& viewObject = Engine::GameObject::Create("View");
        viewObject.GetTransform().SetParent(&parentObject.GetTransform());
        parent = parentObject.Self();
        view = viewObject.AddComponent<RecordingView>(log);
    }

    // Hands over the entries so far and leaves the log empty, while the view and presenters keep
    // writing to the same object.
    Log Take() { return std::exchange(log, {}); }

    Log log; // outlives the runtime, whose shutdown destroys the view
    Engine::Runtime runtime;
    Engine::Ref<Engine::GameObject> parent;
    Engine::Ref<RecordingView> view;
    // The initializer passes the log by reference, so the log has to be declared above both
    // presenters.
    std::shared_ptr<RecordingPresenter> a = std::make_shared<RecordingPresenter>("A", log);
    std::shared_ptr<RecordingPresenter> b = std::make_shared<RecordingPresenter>("B", log);
};

struct ConstructCase
{
    const char* name;
    std::function<void(ViewRig&)> arrange;
    std::function<void(ViewRig&)> act;
    Log expected;
};

// Whatever the starting state, the order is fixed: the old presenter is disabled, both hooks run
// while the object is inactive, then the new one is enabled. Binding the same presenter again
// takes the full path too, giving A.Disable before A.Enable.
TEST(ViewBase, ConstructDisablesTheOldPresenterRunsTheHooksInactiveAndEnablesTheNew)
{
    // The first case deactivates the view and still expects A.Enable, so Construct ends with the
    // object active even if it was inactive before.
    const std::vector<ConstructCase> cases = {
        {"inactive view, nothing bound",
         [](ViewRig& r) { r.view->GetGameObject().SetActive(false); },
         [](ViewRig& r) { r.view->Construct(r.a); },
         {"OnBeforeConstruct (inactive)", "OnAfterConstruct (inactive)", "A.Enable"}},
        {"active view, nothing bound",
         [](ViewRig&) {},
         [](ViewRig& r) { r.view->Construct(r.a); },
         {"OnBeforeConstruct (inactive)", "OnAfterConstruct (inactive)", "A.Enable"}},
        {"active view bound to A, bound to B",
         [](ViewRig& r) { r.view->Construct(r.a); },
         [](ViewRig& r) { r.view->Construct(r.b); },
         {"A.Disable", "OnBeforeConstruct (inactive)", "OnAfterConstruct (inactive)", "B.Enable"}},
        {"active view bound to A, bound to A again",
         [](ViewRig& r) { r.view->Construct(r.a); },
         [](ViewRig& r) { r.view->Construct(r.a); },
         {"A.Disable", "OnBeforeConstruct (inactive)", "OnAfterConstruct (inactive)", "A.Enable"}},
        {"inactive parent: stored, enabled only when the parent activates",
         [](ViewRig& r) { r.parent->SetActive(false); },
         [](ViewRig& r)
         {
             r.view->Construct(r.a);
             // A marker written by the test itself; it proves that A.Enable comes from the
             // parent's activation and not from Construct.
             r.log.push_back("parent activated");
             r.parent->SetActive(true);
         },
         {"OnBeforeConstruct (inactive)", "OnAfterConstruct (inactive)", "parent activated", "A.Enable"}},
        {"the view no longer drives the replaced presenter",
         [](ViewRig& r)
         {
             r.view->Construct(r.a);
             r.view->Construct(r.b);
         },
         [](ViewRig& r)
         {
             // Switching the object off and on notifies the bound presenter each time. Only B may
             // answer, as an entry from A would mean the replaced presenter is still attached.
             r.view->GetGameObject().SetActive(false);
             r.view->GetGameObject().SetActive(true);
         },
         {"B.Disable", "B.Enable"}},
        {"remove on an unbound view does nothing",
         [](ViewRig&) {},
         [](ViewRig& r) { r.view->RemovePresenter(); },
         {}},
        {"remove disables once and keeps the presenter bound",
         [](ViewRig& r) { r.view->Construct(r.a); },
         [](ViewRig& r)
         {
             // Removal disables A but leaves it bound, so turning the view off afterwards disables
             // A a second time, with no enable in between, and turning it on enables it again.
             r.view->RemovePresenter();
             r.log.push_back("view re-enabled");
             r.view->SetEnabled(false);
             r.view->SetEnabled(true);
         },
         {"A.Disable", "view re-enabled", "A.Disable", "A.Enable"}},
    };

    for (const ConstructCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ViewRig rig;
        c.arrange(rig);
        // Drops the entries of the arrange step, so expected lists only what act caused.
        rig.Take();
        c.act(rig);
        EXPECT_EQ(rig.Take(), c.expected);
    }
}

TEST(ViewBase, RefusesAMissingPresenterAndKeepsTheOldBindingAndActivation)
{
    for (const bool active : {true, false})
    {
        SCOPED_TRACE(active ? "active view" : "inactive view");
        ViewRig rig;
        rig.view->Construct(rig.a);
        // With active false this logs A.Disable, which the next line discards.
        rig.view->GetGameObject().SetActive(active);
        rig.Take();

        try
        {
            rig.view->Construct(nullptr);
            FAIL() << "expected ArgumentNullException";
        }
        catch (const Core::Extensions::ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), "presenter");
            EXPECT_STREQ(error.what(), "Value cannot be null. (Parameter 'presenter')");
        }
        // An empty log shows that the null check comes before the old presenter is disabled and
        // before any hook runs.
        EXPECT_TRUE(rig.Take().empty());
        EXPECT_EQ(rig.view->GetGameObject().ActiveSelf(), active);

        // Flipping the activation proves that A is still bound: an active view gives A.Disable, an
        // inactive one A.Enable.
        rig.view->GetGameObject().SetActive(!active);
        EXPECT_EQ(rig.Take(), (Log{active ? "A.Disable" : "A.Enable"}));
    }
}

TEST(ViewBase, DestroyingABoundViewAddsOnlyTheDestroyHookToTheDisable)
{
    ViewRig rig;
    // Destruction takes effect only when a frame ends, so the test needs a host to step one.
    Engine::HeadlessHost host(rig.runtime);
    rig.view->Construct(rig.a);
    rig.Take();

    rig.view->Destroy();
    EXPECT_TRUE(rig.Take().empty()) << "destruction is deferred to the end of the frame";
    host.StepFrame();
    // The presenter is disabled before the destroy hook runs, and nothing disables it a second
    // time.
    EXPECT_EQ(rig.Take(), (Log{"A.Disable", "OnBeforeDestroy"}));
    EXPECT_FALSE(rig.view.IsAlive());
}

} // namespace
