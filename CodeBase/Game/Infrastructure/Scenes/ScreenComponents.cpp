#include "CodeBase/Game/Infrastructure/Scenes/ScreenComponents.h"

#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/Data/Enums/ToggleType.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/Elements/UiElements/SettingToggle.h"
#include "CodeBase/Game/Elements/UiElements/SwitchLook.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"
#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/LoadingView.h"
#include "CodeBase/Game/MVP/Presentation/Views/SettingsView.h"
#include "CodeBase/Game/MVP/Presentation/Views/WinView.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"

#include <vector>

namespace Game::Infrastructure::Scenes
{

using Data::Settings::JsonNode;
using Layout::Attach;
using Layout::BuildContext;
using Layout::LayoutNode;
using Layout::LayoutScope;
using namespace Engine::Ui;

namespace
{

using Nodes = std::vector<const LayoutNode*>;

template <class T> std::vector<Engine::Ref<T>> RefsOf(const BuildContext& context, const Nodes& nodes)
{
    std::vector<Engine::Ref<T>> refs;
    for (const LayoutNode* node : nodes)
        refs.emplace_back(context.Get<T>(*node));
    return refs;
}

std::vector<Engine::Ref<Engine::GameObject>> ObjectsOf(const BuildContext& context, const Nodes& nodes)
{
    std::vector<Engine::Ref<Engine::GameObject>> refs;
    for (const LayoutNode* node : nodes)
        refs.emplace_back(context.ObjectOf(*node));
    return refs;
}

Data::Enums::BoosterType ReadBoosterType(const JsonNode& spec)
{
    using Data::Enums::BoosterType;
    const std::string name = spec.Text("BoosterType");
    for (BoosterType type : {BoosterType::Shuffle, BoosterType::AddContainer, BoosterType::BackStep})
        if (name == ToString(type))
            return type;
    spec.Fail("BoosterType",
              "expected one of \"Shuffle\", \"AddContainer\", \"BackStep\", found \"" + name + "\"");
}

Data::Enums::ToggleType ReadToggleType(const JsonNode& spec)
{
    using Data::Enums::ToggleType;
    const std::string name = spec.Text("ToggleType");
    if (name == "Sound")
        return ToggleType::Sound;
    if (name == "Music")
        return ToggleType::Music;
    if (name == "Vibration")
        return ToggleType::Vibration;
    spec.Fail("ToggleType", "expected one of \"Sound\", \"Music\", \"Vibration\", found \"" + name + "\"");
}

// The canvas group every screen view shows and hides itself with.
template <class TView>
TView& AddScreenView(Engine::GameObject& object, const BuildContext& context, const LayoutNode& group)
{
    auto& view = object.AddComponent<TView>();
    view.SetCanvasGroup(context.Get<CanvasGroup>(group));
    return view;
}

Attach LoadingView(const JsonNode& spec, const LayoutScope& scope)
{
    RequireUnderCanvas(spec, scope, "LoadingView");
    const LayoutNode* group = &scope.Find(spec, "CanvasGroup", "CanvasGroup");
    return [group](Engine::GameObject& object, const BuildContext& context)
    { AddScreenView<MVP::Presentation::Views::LoadingView>(object, context, *group); };
}

Attach LevelView(const JsonNode& spec, const LayoutScope& scope)
{
    RequireUnderCanvas(spec, scope, "LevelView");
    const LayoutNode* group = &scope.Find(spec, "CanvasGroup", "CanvasGroup");
    const LayoutNode* exit = &scope.Find(spec, "ExitButton", "Button");
    const LayoutNode* settings = &scope.Find(spec, "SettingsButton", "Button");
    const LayoutNode* restart = &scope.Find(spec, "RestartButton", "Button");
    const LayoutNode* cancel = &scope.Find(spec, "CancelButton", "Button");
    const LayoutNode* level = &scope.Find(spec, "LevelText", "Text");
    const LayoutNode* gold = &scope.Find(spec, "GoldText", "Text");
    const Nodes boosters = scope.FindAll(spec, "BoosterButtons", "BoosterElement");
    const Nodes shuffle = scope.FindAll(spec, "ShuffleObjects", "Object");
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        auto& view = AddScreenView<MVP::Presentation::Views::LevelView>(object, context, *group);
        view.SetExitButton(context.Get<Button>(*exit));
        view.SetSettingsButton(context.Get<Button>(*settings));
        view.SetRestartButton(context.Get<Button>(*restart));
        view.SetCancelButton(context.Get<Button>(*cancel));
        view.SetLevelText(context.Get<Text>(*level));
        view.SetGoldText(context.Get<Text>(*gold));
        auto viewRef = Engine::Ref<MVP::Presentation::Views::LevelView>(view);
        context.Defer(
            [viewRef, boosters, &context]
            { viewRef->SetBoosterButtons(RefsOf<Elements::UiElements::BoosterElement>(context, boosters)); });
        view.SetShuffleObjects(ObjectsOf(context, shuffle));
    };
}

Attach SettingsView(const JsonNode& spec, const LayoutScope& scope)
{
    RequireUnderCanvas(spec, scope, "SettingsView");
    const LayoutNode* group = &scope.Find(spec, "CanvasGroup", "CanvasGroup");
    const LayoutNode* close = &scope.Find(spec, "CloseButton", "Button");
    const Nodes toggles = scope.FindAll(spec, "Toggles", "SettingToggle");
    const LayoutNode* popup = &scope.Find(spec, "Popup", "MoveAnimation");
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        auto& view = AddScreenView<MVP::Presentation::Views::SettingsView>(object, context, *group);
        view.SetCloseButton(context.Get<Button>(*close));
        auto viewRef = Engine::Ref<MVP::Presentation::Views::SettingsView>(view);
        context.Defer(
            [viewRef, toggles, &context]
            { viewRef->SetToggles(RefsOf<Elements::UiElements::SettingToggle>(context, toggles)); });
        view.SetPopup(context.ObjectOf(*popup).GetTransform());
        view.SetAnimation(context.Get<Elements::AnimationElements::MoveAnimation>(*popup));
    };
}

Attach WinView(const JsonNode& spec, const LayoutScope& scope)
{
    RequireUnderCanvas(spec, scope, "WinView");
    const LayoutNode* group = &scope.Find(spec, "CanvasGroup", "CanvasGroup");
    const LayoutNode* header = &scope.Find(spec, "HeaderText", "Text");
    const LayoutNode* reward = &scope.Find(spec, "GoldRewardText", "Text");
    const LayoutNode* next = &scope.Find(spec, "ContinueButton", "Button");
    const LayoutNode* popup = &scope.Find(spec, "Popup", "MoveAnimation");
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        auto& view = AddScreenView<MVP::Presentation::Views::WinView>(object, context, *group);
        view.SetHeaderText(context.Get<Text>(*header));
        view.SetGoldRewardText(context.Get<Text>(*reward));
        view.SetContinueButton(context.Get<Button>(*next));
        view.SetPopup(context.ObjectOf(*popup).GetTransform());
        view.SetAnimation(context.Get<Elements::AnimationElements::MoveAnimation>(*popup));
    };
}

Attach BoosterElement(const JsonNode& spec, const LayoutScope& scope)
{
    const Data::Enums::BoosterType type = ReadBoosterType(spec);
    const LayoutNode* hint = &scope.Find(spec, "HintText", "Text");
    const LayoutNode* lock = &scope.Find(spec, "LockSprite", "Image");
    const LayoutNode* icon = &scope.Find(spec, "Icon", "Object");
    const LayoutNode* button = &scope.Find(spec, "Button", "Button");
    const LayoutNode* priceObject = &scope.Find(spec, "PriceObject", "Object");
    const LayoutNode* countObject = &scope.Find(spec, "CountObject", "Object");
    const LayoutNode* price = &scope.Find(spec, "PriceText", "Text");
    const LayoutNode* count = &scope.Find(spec, "CountText", "Text");
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        auto& booster = object.AddComponent<Elements::UiElements::BoosterElement>();
        booster.SetType(type);
        booster.SetHintText(context.Get<Text>(*hint));
        booster.SetLockSprite(context.Get<Image>(*lock));
        booster.SetIcon(context.ObjectOf(*icon));
        booster.SetButton(context.Get<Button>(*button));
        booster.SetPriceObject(context.ObjectOf(*priceObject));
        booster.SetCountObject(context.ObjectOf(*countObject));
        booster.SetPriceText(context.Get<Text>(*price));
        booster.SetCountText(context.Get<Text>(*count));
    };
}

Attach SettingToggle(const JsonNode& spec, const LayoutScope& scope)
{
    const Data::Enums::ToggleType type = ReadToggleType(spec);
    if (!scope.Owner().Has("Toggle"))
        spec.Fail("Type", "a SettingToggle needs a Toggle on its own object");
    return [type](Engine::GameObject& object, const BuildContext&)
    { object.AddComponent<Elements::UiElements::SettingToggle>().SetType(type); };
}

Attach SwitchLook(const JsonNode& spec, const LayoutScope& scope)
{
    if (!scope.Owner().Has("Toggle") || !scope.Owner().Has("Image"))
        spec.Fail("Type", "a SwitchLook needs a Toggle and an Image (the track) on its own object");
    const LayoutNode* knob = &scope.Find(spec, "Knob", "Object");
    Elements::UiElements::SwitchLook::Look look;
    look.trackOn = Layout::ReadColor(spec, "TrackOnColor");
    look.trackOff = Layout::ReadColor(spec, "TrackOffColor");
    look.knobOnX = spec.Float("KnobOnX");
    look.knobOffX = spec.Float("KnobOffX");
    look.widgetOnLooksOn = spec.Bool("WidgetOnLooksOn");
    return [knob, look](Engine::GameObject& object, const BuildContext& context)
    {
        object.AddComponent<Elements::UiElements::SwitchLook>().Setup(context.ObjectOf(*knob).GetTransform(),
                                                                      look);
    };
}

} // namespace

void RequireUnderCanvas(const JsonNode& spec, const LayoutScope& scope, const std::string& view)
{
    for (const LayoutNode* node = &scope.Owner(); node != nullptr; node = node->parent)
        if (node->canvasSortOrder)
            return;
    spec.Fail("Type",
              "a " + view + " must sit on or below an object with a \"Canvas\", or it is never drawn");
}

void RegisterScreenComponents(Layout::LayoutReader& reader)
{
    reader.Register("LoadingView", LoadingView);
    reader.Register("LevelView", LevelView);
    reader.Register("SettingsView", SettingsView);
    reader.Register("WinView", WinView);
    reader.Register("BoosterElement", BoosterElement);
    reader.Register("SettingToggle", SettingToggle);
    reader.Register("SwitchLook", SwitchLook);
}

} // namespace Game::Infrastructure::Scenes
