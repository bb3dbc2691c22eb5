#include "Fixture.h"

#include "Engine/Core/GameObject.h"

using Engine::GameObject;
using Strings = std::vector<std::string>;

namespace
{

class LifecycleTest : public RuntimeTest
{
protected:
    // parent -> child -> grandchild, each with one recorder.
    GameObject& MakeChain()
    {
        GameObject& parent = GameObject::Create("parent");
        GameObject& child = GameObject::Create("child");
        GameObject& grandchild = GameObject::Create("grandchild");
        child.GetTransform().SetParent(&parent.GetTransform());
        grandchild.GetTransform().SetParent(&child.GetTransform());
        parent.AddComponent<Recorder>(log, "p");
        child.AddComponent<Recorder>(log, "c");
        grandchild.AddComponent<Recorder>(log, "g");
        log.clear();
        return parent;
    }
};

TEST_F(LifecycleTest, AddingToAnActiveObjectRunsAwakeThenEnable)
{
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Strings{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationInTheHierarchy)
{
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& recorder = child.AddComponent<Recorder>(log, "c");
    recorder.SetEnabled(false);
    EXPECT_TRUE(log.empty());

    parent.SetActive(true); // disabled component: Awake only
    EXPECT_EQ(log, (Strings{"c.Awake"}));
    recorder.SetEnabled(true);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (Strings{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, NestedDeactivationAndReactivationReachEveryLevelParentFirst)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject& parent)> act;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"parent off", [](GameObject& p) { p.SetActive(false); }, {"p.OnDisable", "c.OnDisable", "g.OnDisable"}},
        {"parent off and on",
         [](GameObject& p) {
             p.SetActive(false);
             p.SetActive(true);
         },
         {"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnEnable", "c.OnEnable", "g.OnEnable"}},
        {"child off, parent off, parent on: the inactive child stays quiet",
         [](GameObject& p) {
             GameObject& c = p.GetTransform().GetChild(0)->GetGameObject();
             c.SetActive(false);
             p.SetActive(false);
             p.SetActive(true);
         },
         {"c.OnDisable", "g.OnDisable", "p.OnDisable", "p.OnEnable"}},
        {"setting the same state twice does nothing",
         [](GameObject& p) {
             p.SetActive(true);
             p.SetActive(false);
             p.SetActive(false);
         },
         {"p.OnDisable", "c.OnDisable", "g.OnDisable"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& parent = MakeChain();
        c.act(parent);
        EXPECT_EQ(log, c.expected);
        Engine::Destroy(parent);
        host.StepFrame();
    }
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndTakesTheChildren)
{
    GameObject& parent = MakeChain();
    Engine::Ref<GameObject> parentRef = parent.Self();
    Engine::Ref<GameObject> grandchild = parent.GetTransform().GetChild(0)->GetChild(0)->GetGameObject().Self();

    Engine::Destroy(parent);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(parentRef.IsAlive());

    host.StepFrame();
    EXPECT_EQ(log, (Strings{"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}));
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(grandchild.IsAlive());
    EXPECT_EQ(grandchild.Get(), nullptr);
    EXPECT_THROW(grandchild->Name(), Engine::ObjectDestroyedError);
    EXPECT_TRUE(runtime.Objects().empty());
}

TEST_F(LifecycleTest, InactiveObjectsAreDestroyedWithoutEnableOrDisable)
{
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Recorder>(log, "a");
    object.SetActive(false);
    log.clear();
    Engine::Destroy(object);
    host.StepFrame();
    EXPECT_EQ(log, (Strings{"a.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingKeepsLocalValuesAndFollowsTheNewParentsActivation)
{
    GameObject& inactive = GameObject::Create("inactive");
    inactive.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.AddComponent<Recorder>(log, "c");
    child.GetTransform().SetLocalPosition({3, 4, 5});
    inactive.GetTransform().SetLocalPosition({100, 100, 0});
    log.clear();

    child.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Engine::Vec3{3, 4, 5}));
    EXPECT_EQ(child.GetTransform().WorldPosition(), (Engine::Vec3{103, 104, 5}));
    EXPECT_EQ(log, (Strings{"c.OnDisable"}));
    EXPECT_THROW(inactive.GetTransform().SetParent(&child.GetTransform()), Engine::ArgumentError);
}

TEST_F(LifecycleTest, ComponentsAreFoundByClassOrInterface)
{
    struct IMarker
    {
        virtual ~IMarker() = default;
    };
    struct Marked : Engine::Component, IMarker
    {
    };
    GameObject& object = GameObject::Create("o");
    Marked& marked = object.AddComponent<Marked>();
    EXPECT_EQ(object.GetComponent<IMarker>(), &marked);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Engine::Ref<IMarker>(&marked).Get(), &marked);
}

TEST_F(LifecycleTest, AnchoredPositionIsMeasuredFromTheAnchorInTheParentsRectangle)
{
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetSize({1000, 2000});
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().SetLocalPosition({10, 20, 0});
    EXPECT_EQ(child.GetTransform().AnchoredPosition(), (Engine::Vec2{10, 20}));
    child.GetTransform().SetAnchor({0.5f, 0.0f}); // bottom centre
    EXPECT_EQ(child.GetTransform().AnchoredPosition(), (Engine::Vec2{10, 1020}));
    child.GetTransform().SetAnchoredPosition({0, 50});
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Engine::Vec3{0, -950, 0}));
}

} // namespace
