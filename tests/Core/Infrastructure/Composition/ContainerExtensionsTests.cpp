/*
 * Checks that ConstructView ties a view and a presenter from the container together, enables the
 * presenter and returns the same container, so that calls can be chained. The presenters write
 * numbered lines into one shared Journal, and the tests compare those lines to see what was made,
 * enabled or disabled and in which order. Each test builds its own Rig, so the numbering starts at
 * 1 again.
 */
#include "CodeBase/Core/Extensions/ContainerExtensions.h"
#include "CodeBase/Core/MVP/Presenters/IPresenter.h"
#include "CodeBase/Core/MVP/Views/ViewBase.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/Container.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Core::Extensionst::ContainerExtensions;

struct Journal
{
    std::vector<std::string> entries;
    int presentersMade = 0;
};

// Presenters number themselves so a test can tell a new one from a reused one.
template <char KIND> class NumberedPresenter : public Core::MVP::Presenters::IPresenter
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Journal>>;

    // _journal is declared before _number, so it is already set when the counter is raised through
    // it. The parameter has been moved from by then, which is why the counter is reached through
    // the member.
    explicit NumberedPresenter(std::shared_ptr<Journal> journal)
        : _journal(std::move(journal)), _number(++_journal->presentersMade)
    {
    }

    void Enable() override { _journal->entries.push_back(Name() + ".Enable"); }
    void Disable() override { _journal->entries.push_back(Name() + ".Disable"); }

private:
    // The counter is shared by all kinds, so a loading presenter made after L1 and M2 is called
    // "L3", not "L2".
    std::string Name() const { return std::string(1, KIND) + std::to_string(_number); }

    std::shared_ptr<Journal> _journal;
    int _number;
};

using LoadingPresenter = NumberedPresenter<'L'>;
using MenuPresenter = NumberedPresenter<'M'>;

// Rig does bind this type, so resolving it together with a view that is not bound can fail only on
// the view.
class UnboundPresenter : public Core::MVP::Presenters::IPresenter
{
public:
    void Enable() override {}
    void Disable() override {}
};

class LoadingView : public Core::MVP::Views::ViewBase
{
};
class MenuView : public Core::MVP::Views::ViewBase
{
};

struct Rig
{
    Rig()
    {
        runtime.GetLogger().SetEcho(false);
        loading = Engine::GameObject::Create("Loading").AddComponent<LoadingView>();
        menu = Engine::GameObject::Create("Menu").AddComponent<MenuView>();
        container->BindInstance(journal);
        container->BindTransient<LoadingPresenter>();
        container->BindTransient<MenuPresenter>();
        container->BindTransient<UnboundPresenter>();
        container->BindInstance(loading);
        container->BindInstance(menu);
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Engine::Runtime runtime;
    Engine::Ref<LoadingView> loading;
    Engine::Ref<MenuView> menu;
    std::shared_ptr<Engine::Di::Container> container = Engine::Di::Container::Create();
};

TEST(ContainerExtensions, ChainedCallsBindEachViewToANewEnabledPresenterInOrder)
{
    Rig rig;
    // The inner call is the argument of the outer one, so it has to finish first: the loading view
    // is bound before the menu view.
    Engine::Di::Container& returned = ContainerExtensions::ConstructView<MenuView, MenuPresenter>(
        ContainerExtensions::ConstructView<LoadingView, LoadingPresenter>(*rig.container));

    EXPECT_EQ(&returned, rig.container.get());
    EXPECT_EQ(rig.journal->entries, (std::vector<std::string>{"L1.Enable", "M2.Enable"}));

    // Binding again makes a further presenter and retires the first.
    ContainerExtensions::ConstructView<LoadingView, LoadingPresenter>(*rig.container);
    // The old presenter is disabled before its successor is enabled, and M2 is left alone because
    // only the loading view was bound again.
    EXPECT_EQ(rig.journal->entries,
              (std::vector<std::string>{"L1.Enable", "M2.Enable", "L1.Disable", "L3.Enable"}));
}

TEST(ContainerExtensions, AFailedResolveLeavesTheViewUntouchedAndStopsTheChain)
{
    Rig rig;
    class UnboundView : public Core::MVP::Views::ViewBase
    {
    };
    const auto chain = [&]
    {
        // Rig binds no presenter of kind 'X', so the inner call throws and the outer call for the
        // menu is not reached.
        ContainerExtensions::ConstructView<MenuView, MenuPresenter>(
            ContainerExtensions::ConstructView<LoadingView, NumberedPresenter<'X'>>(*rig.container));
    };
    EXPECT_THROW(chain(), Engine::Di::InjectionError);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((ContainerExtensions::ConstructView<UnboundView, UnboundPresenter>(*rig.container)),
                 Engine::Di::InjectionError);
    EXPECT_TRUE(rig.journal->entries.empty());
    EXPECT_TRUE(rig.loading->GetGameObject().ActiveSelf());
    // Zero shows that the chain stopped before a menu presenter was even constructed, not merely
    // before it was enabled.
    EXPECT_EQ(rig.journal->presentersMade, 0);
}

} // namespace
