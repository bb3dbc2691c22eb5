/*
 * Checks a booster button from its texts and visible parts through to the request a tap raises.
 * The fixture loads a save record, builds the button's widgets on a canvas and records the use and
 * buy events as strings. The button works from the stock it last read, so a changed save shows
 * only after UpdateTexts or a count event for its own type. The last two tests cover when it
 * starts and stops listening.
 */
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "Engine/Di/Inject.h"
#include "Game/Presentation/Level/LevelScreensFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace
{

using Game::Data::SaveDto;
using Game::Data::Enums::BoosterType;
using Game::Data::Enums::ToString;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The build stops here if the element no longer meets either trait that injection relies on.
static_assert(Engine::Di::HasInjectConstruct<Game::Elements::UiElements::BoosterElement> &&
              Engine::Di::IsConstructCallable<Game::Elements::UiElements::BoosterElement>());

class BoosterElementTest : public GameTests::LevelScreensTest
{
protected:
    // Records the button's requests as "use <type>" and "buy <type>".
    void Listen(Game::Elements::UiElements::BoosterElement& element)
    {
        element.UseBooster().Add(this, 0,
                                 [this](BoosterType type) { requests.push_back("use " + ToString(type)); });
        element.BuyBooster().Add(this, 1,
                                 [this](BoosterType type) { requests.push_back("buy " + ToString(type)); });
    }

    // All three boosters get the same stock, so a case can switch type without another record. The
    // 500 gold covers both purchases made in the count event test, 60 + 75 = 135.
    static SaveDto Record(std::int32_t level, std::int32_t stock)
    {
        SaveDto dto;
        dto.Level = level;
        dto.Gold = 500;
        dto.ShuffleCount = stock;
        dto.AddContainerCount = stock;
        dto.BackStepCount = stock;
        return dto;
    }

    Engine::GameObject& hud = MakeCanvas("Hud");
    std::vector<std::string> requests;
};

// Settings: Shuffle unlocks at 3 for 60 (a later Shuffle entry at 1 must not count), AddContainer at 5
// for 75, BackStep at 0 for 40, nothing for Invalid. The level shown is Level + 1.
TEST_F(BoosterElementTest, LockAndStockDecideWhatTheButtonShowsAndWhatATapRequests)
{
    // The level is the stored one, so 4 is shown as level 5. The hint, count and price are the
    // exact texts expected, the four flags say which parts are visible, and tap lists the requests
    // raised by one tap.
    struct Case
    {
        const char* name;
        BoosterType type;
        std::int32_t level;
        std::int32_t stock;
        const char* hint;
        bool lock;
        bool icon;
        bool countBadge;
        bool priceTag;
        const char* count;
        const char* price;
        std::vector<std::string> tap;
    };
    // AddContainer unlocks at 5: stored level 3 shows as 4 and stays locked, while 4 shows as 5
    // and unlocks. A locked button shows both badge and price, with "?" as its count. Unlocked,
    // positive stock shows the badge, zero shows the price, and a negative stock shows neither and
    // ignores taps. Without a setting, the texts and parts stay as they were built.
    const Case cases[] = {
        {"locked on the level before its unlock level",
         BoosterType::AddContainer,
         3,
         2,
         "Unlock at\n5 level",
         true,
         false,
         true,
         true,
         "?",
         "75",
         {}},
        {"unlocked on its unlock level, in stock",
         BoosterType::AddContainer,
         4,
         2,
         "AddContainer",
         false,
         true,
         true,
         false,
         "2",
         "75",
         {"use AddContainer"}},
        {"unlocked, out of stock",
         BoosterType::AddContainer,
         4,
         0,
         "AddContainer",
         false,
         true,
         false,
         true,
         "0",
         "75",
         {"buy AddContainer"}},
        {"unlocked, stock below 0",
         BoosterType::AddContainer,
         9,
         -1,
         "AddContainer",
         false,
         true,
         false,
         false,
         "-1",
         "75",
         {}},
        {"unlock level 0, on the first level",
         BoosterType::BackStep,
         0,
         3,
         "BackStep",
         false,
         true,
         true,
         false,
         "3",
         "40",
         {"use BackStep"}},
        {"the first setting of a type counts",
         BoosterType::Shuffle,
         1,
         2,
         "Unlock at\n3 level",
         true,
         false,
         true,
         true,
         "?",
         "60",
         {}},
        {"no setting for its type", BoosterType::Invalid, 9, 2, "-", true, true, true, true, "?", "?", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadSave(Record(c.level, c.stock));
        const BoosterWidgets booster = MakeBooster(c.type, hud, {0, -620});
        Listen(*booster.element);

        booster.element->UpdateTexts();

        EXPECT_EQ(booster.hint->GetText(), c.hint);
        EXPECT_TRUE(Sees(c.hint));
        EXPECT_EQ(Sees(*booster.lock), c.lock);
        EXPECT_EQ(Sees(*booster.icon), c.icon);
        EXPECT_EQ(Sees(*booster.countObject), c.countBadge);
        EXPECT_EQ(Sees(*booster.priceObject), c.priceTag);
        EXPECT_EQ(booster.countText->GetText(), c.count);
        EXPECT_EQ(booster.priceText->GetText(), c.price);

        // Cleared just before the tap, so requests from earlier cases do not count towards this
        // one.
        requests.clear();
        Tap(*booster.button);
        EXPECT_EQ(requests, c.tap);

        // The next case builds its button at the same position, so this one is destroyed and a
        // frame stepped first. A leftover could otherwise take the tap or satisfy the search for
        // the hint text.
        Engine::Destroy(booster.element->GetGameObject());
        host.StepFrame();
    }
}

TEST_F(BoosterElementTest, CountEventsOfItsOwnTypeRefreshTheStockOnlyOnceUnlocked)
{
    LoadSave(Record(2, 0)); // level 3 shown: Shuffle unlocked, AddContainer locked
    const BoosterWidgets shuffle = MakeBooster(BoosterType::Shuffle, hud, {-200, -620});
    const BoosterWidgets add = MakeBooster(BoosterType::AddContainer, hud, {200, -620});
    Listen(*shuffle.element);
    shuffle.element->UpdateTexts();
    add.element->UpdateTexts();
    // The purchases change the save without telling the buttons. Both must succeed, or the
    // unchanged texts checked below would prove nothing.
    ASSERT_TRUE(save->TryBuyBooster(BoosterType::Shuffle));
    ASSERT_TRUE(save->TryBuyBooster(BoosterType::AddContainer));

    // Neither event may change what is shown: Shuffle ignores the other types, and AddContainer
    // receives its own event but is still locked, so its count stays "?".
    levelService->UpdateBoosterCount().Raise(BoosterType::BackStep);
    levelService->UpdateBoosterCount().Raise(BoosterType::AddContainer);
    EXPECT_EQ(shuffle.countText->GetText(), "0");
    EXPECT_TRUE(Sees(*shuffle.priceObject));
    EXPECT_EQ(add.countText->GetText(), "?");
    Tap(*shuffle.button);
    EXPECT_THAT(requests, ElementsAre("buy Shuffle")); // decided on the stock last read

    // Its own event makes the button read the save again. The single purchase took the stock from
    // 0 to 2, so the badge replaces the price and the next tap uses instead of buying.
    levelService->UpdateBoosterCount().Raise(BoosterType::Shuffle);
    EXPECT_EQ(shuffle.countText->GetText(), "2");
    EXPECT_TRUE(Sees(*shuffle.countObject));
    EXPECT_FALSE(Sees(*shuffle.priceObject));
    Tap(*shuffle.button);
    EXPECT_THAT(requests, ElementsAre("buy Shuffle", "use Shuffle"));
}

TEST_F(BoosterElementTest, ButtonAuthoredBeforeTheFirstActivationIsListenedToOnce)
{
    LoadSave(Record(0, 3));
    Engine::GameObject& root = MakeImage("Booster", hud, {0, 0}, {260, 220}).GetGameObject();
    // The object stays inactive while its parts are added and wired, so the first activation finds
    // the button already set. A subscription made both on assignment and on activation would turn
    // one tap into two requests.
    root.SetActive(false);
    auto& button = root.AddComponent<Engine::Ui::Button>();
    auto& element = root.AddComponent<Game::Elements::UiElements::BoosterElement>();
    element.SetType(BoosterType::BackStep);
    element.SetButton(&button);
    element.SetHintText(&MakeText("Hint", root, {}, "-"));
    element.SetLockSprite(&MakeImage("Lock", root, {}, {10, 10}));
    element.SetIcon(&MakeRect("Icon", root, {}));
    element.SetPriceObject(&MakeRect("Price", root, {}));
    element.SetCountObject(&MakeRect("Count", root, {}));
    element.SetPriceText(&MakeText("PriceText", root, {}, "?"));
    element.SetCountText(&MakeText("CountText", root, {}, "?"));
    // The services are supplied before activation, so the element is complete when it first
    // becomes active.
    element.Construct(settings, save, levelService);
    root.SetActive(true);
    Listen(element);
    element.UpdateTexts();

    Tap(button);
    EXPECT_THAT(requests, ElementsAre("use BackStep"));
}

TEST_F(BoosterElementTest, DestroyedButtonNoLongerListensToTheLevelService)
{
    LoadSave(Record(0, 3));
    const BoosterWidgets booster = MakeBooster(BoosterType::BackStep, hud, {0, 0});
    // Confirms that the button did subscribe; without this, the zero count at the end could pass
    // for a button that never listened.
    ASSERT_EQ(levelService->UpdateBoosterCount().ListenerCount(), 1u);

    Engine::Destroy(booster.element->GetGameObject());
    // The listener count is read only after a frame has run, which gives the destruction time to
    // complete.
    host.StepFrame();

    EXPECT_EQ(levelService->UpdateBoosterCount().ListenerCount(), 0u);
    // Raising the event afterwards shows that no call reaches the destroyed element, whether a
    // failure would be thrown here or collected by the runtime.
    EXPECT_NO_THROW(levelService->UpdateBoosterCount().Raise(BoosterType::BackStep));
    EXPECT_THAT(runtime.UnhandledErrors(), IsEmpty());
}

} // namespace
