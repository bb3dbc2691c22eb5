/*
 * Connects the screens' views and widgets to the layout format. Each component has one function
 * that works in two phases: at load it reads its spec, resolves the names of the parts it needs
 * and throws on bad data; it then returns an Attach closure that, at build time, adds the
 * component to its object and hands it the built parts. The closures copy the part handles they
 * captured, so they don't need the spec or scope any more. RegisterScreenComponents ties the
 * functions to their type names, and the Screen template holds what the views share.
 */
#include "CodeBase/Game/Infrastructure/Scenes/ScreenComponents.h"

#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/Data/Enums/ToggleType.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/Elements/UiElements/SettingToggle.h"
#include "CodeBase/Game/Elements/UiElements/SwitchLook.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutPart.h"
#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/LoadingView.h"
#include "CodeBase/Game/MVP/Presentation/Views/SettingsView.h"
#include "CodeBase/Game/MVP/Presentation/Views/WinView.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"

#include <optional>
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

using Layout::LayoutPart;
using Layout::Reach;

// Matches the authored name against ToString of each listed type, exactly and case-sensitively:
// "Shuffle" is accepted, "shuffle" fails. A new booster type has to be added to both this list and
// the message below before a layout can use it.
Data::Enums::BoosterType ReadBoosterType(const JsonNode& spec)
{
    using Data::Enums::BoosterType;
    const std::string name = spec.Text("BoosterType");
    for (BoosterType type : {BoosterType::Shuffle, BoosterType::AddContainer, BoosterType::BackStep})
        if (name == ToString(type))
            return type;
    // No return follows, so this relies on Fail leaving by an exception.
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

using Popup = LayoutPart<Elements::AnimationElements::MoveAnimation>;

// What every screen view has: a place under a canvas and the canvas group it shows and hides itself with.
template <class TView> struct Screen
{
    // A handle to the authored node, not the live group; Add resolves it for the build at hand.
    LayoutPart<CanvasGroup> group;

    // All screens but the loading screen start hidden, until their window opens: one shown, or one
    // that catches taps unseen, would cover the screens below it.
    static Screen Read(const JsonNode& spec, const LayoutScope& scope, const std::string& view,
                       bool startsHidden = true)
    {
        // Checked before the group is read, so a misplaced view is reported as such first.
        RequireUnderCanvas(spec, scope, view);
        const auto group = LayoutPart<CanvasGroup>::Read(spec, scope, "CanvasGroup");
        const std::optional<GroupState>& state = group.Node().canvasGroup;
        // Both conditions must hold: alpha 0 with raycasts still blocked fails, and so does alpha
        // 1 with raycasts off. The state is dereferenced unchecked, which relies on the part read
        // above having found a node with a canvas group.
        if (startsHidden && !(state->alpha == 0.0f && !state->blocksRaycasts))
            throw Data::Settings::SettingsError(spec.File(), group.Node().field + ".CanvasGroup",
                                                "must start hidden, with \"Alpha\" 0 and \"BlocksRaycasts\" "
                                                "false: the " + view + " shows itself when its window opens");
        return {group};
    }

    // Returns the live view so that the calling closure can go on to set the parts particular to
    // that screen.
    TView& Add(Engine::GameObject& object, const BuildContext& context) const
    {
        auto& view = object.AddComponent<TView>();
        view.SetCanvasGroup(group.In(context));
        return view;
    }
};

// A popup's panel, which slides in with its move animation.
template <class TView> void SetPopup(TView& view, const Popup& popup, const BuildContext& context)
{
    // The transform and the animation come from the same node, so the panel that is moved and the
    // animation that moves it can't end up on different objects.
    view.SetPopup(context.ObjectOf(popup.Node()).GetTransform());
    view.SetAnimation(popup.In(context));
}

Attach LoadingView(const JsonNode& spec, const LayoutScope& scope)
{
    // Passing false drops only the hidden-start check; the canvas and the canvas group are still
    // required.
    const auto screen = Screen<MVP::Presentation::Views::LoadingView>::Read(spec, scope, "LoadingView", false);
    return [screen](Engine::GameObject& object, const BuildContext& context) { screen.Add(object, context); };
}

// The parts are looked up at load, so a layout lacking one is refused then and not when the screen
// is built. The names in quotes are the layout's field names, and renaming one here means changing
// the layouts too.
Attach LevelView(const JsonNode& spec, const LayoutScope& scope)
{
    using Elements::UiElements::BoosterElement;
    const auto screen = Screen<MVP::Presentation::Views::LevelView>::Read(spec, scope, "LevelView");
    const auto exit = LayoutPart<Button>::Read(spec, scope, "ExitButton");
    const auto settings = LayoutPart<Button>::Read(spec, scope, "SettingsButton");
    const auto restart = LayoutPart<Button>::Read(spec, scope, "RestartButton");
    const auto cancel = LayoutPart<Button>::Read(spec, scope, "CancelButton");
    const auto level = LayoutPart<Text>::Read(spec, scope, "LevelText");
    const auto gold = LayoutPart<Text>::Read(spec, scope, "GoldText");
    const auto boosters = LayoutPart<BoosterElement>::ReadAll(spec, scope, "BoosterButtons");
    const auto shuffle = LayoutPart<Engine::GameObject>::ReadAll(spec, scope, "ShuffleObjects", Reach::Below);
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        auto& view = screen.Add(object, context);
        view.SetExitButton(exit.In(context));
        view.SetSettingsButton(settings.In(context));
        view.SetRestartButton(restart.In(context));
        view.SetCancelButton(cancel.In(context));
        view.SetLevelText(level.In(context));
        view.SetGoldText(gold.In(context));
        // The deferred call runs after this closure has returned, so it keeps a Ref to the view in
        // place of the local reference.
        auto viewRef = Engine::Ref<MVP::Presentation::Views::LevelView>(view);
        // The booster components are added by their own Attach closures, which may not have run
        // yet, so fetching them now could come too early. The lambda copies the handle list but
        // holds the context by reference, so the deferred work must run while that context is
        // alive.
        context.Defer([viewRef, boosters, &context]
                      { viewRef->SetBoosterButtons(LayoutPart<BoosterElement>::RefsIn(context, boosters)); });
        view.SetShuffleObjects(LayoutPart<Engine::GameObject>::RefsIn(context, shuffle));
    };
}

Attach SettingsView(const JsonNode& spec, const LayoutScope& scope)
{
    using Elements::UiElements::SettingToggle;
    const auto screen = Screen<MVP::Presentation::Views::SettingsView>::Read(spec, scope, "SettingsView");
    const auto close = LayoutPart<Button>::Read(spec, scope, "CloseButton");
    const auto toggles = LayoutPart<SettingToggle>::ReadAll(spec, scope, "Toggles");
    const auto popup = Popup::Read(spec, scope, "Popup");
    // When this closure returns, the close button and popup are set but the toggles are not;
    // nothing may count on them until the deferred work has run.
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        auto& view = screen.Add(object, context);
        view.SetCloseButton(close.In(context));
        auto viewRef = Engine::Ref<MVP::Presentation::Views::SettingsView>(view);
        // Deferred for the same reason as the level view's boosters: each toggle is added by the
        // closure that SettingToggle returns below.
        context.Defer([viewRef, toggles, &context]
                      { viewRef->SetToggles(LayoutPart<SettingToggle>::RefsIn(context, toggles)); });
        SetPopup(view, popup, context);
    };
}

Attach WinView(const JsonNode& spec, const LayoutScope& scope)
{
    const auto screen = Screen<MVP::Presentation::Views::WinView>::Read(spec, scope, "WinView");
    const auto header = LayoutPart<Text>::Read(spec, scope, "HeaderText");
    const auto reward = LayoutPart<Text>::Read(spec, scope, "GoldRewardText");
    const auto next = LayoutPart<Button>::Read(spec, scope, "ContinueButton");
    const auto popup = Popup::Read(spec, scope, "Popup");
    // Nothing is deferred, as none of these parts is of a type that this file's own closures add.
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        auto& view = screen.Add(object, context);
        view.SetHeaderText(header.In(context));
        view.SetGoldRewardText(reward.In(context));
        view.SetContinueButton(next.In(context));
        SetPopup(view, popup, context);
    };
}

Attach BoosterElement(const JsonNode& spec, const LayoutScope& scope)
{
    using Object = LayoutPart<Engine::GameObject>;
    // The type is parsed at load and captured by value, so an unknown name stops the load and the
    // closure has nothing left to check.
    const Data::Enums::BoosterType type = ReadBoosterType(spec);
    const auto hint = LayoutPart<Text>::Read(spec, scope, "HintText");
    const auto lock = LayoutPart<Image>::Read(spec, scope, "LockSprite", Reach::Below);
    const auto icon = Object::Read(spec, scope, "Icon", Reach::Below);
    const auto button = LayoutPart<Button>::Read(spec, scope, "Button");
    const auto priceObject = Object::Read(spec, scope, "PriceObject", Reach::Below);
    const auto countObject = Object::Read(spec, scope, "CountObject", Reach::Below);
    const auto price = LayoutPart<Text>::Read(spec, scope, "PriceText");
    const auto count = LayoutPart<Text>::Read(spec, scope, "CountText");
    return [=](Engine::GameObject& object, const BuildContext& context)
    {
        // The qualified name is needed: plain BoosterElement here means the enclosing function,
        // not the component class.
        auto& booster = object.AddComponent<Elements::UiElements::BoosterElement>();
        booster.SetType(type);
        booster.SetHintText(hint.In(context));
        booster.SetLockSprite(lock.In(context));
        booster.SetIcon(icon.In(context));
        booster.SetButton(button.In(context));
        booster.SetPriceObject(priceObject.In(context));
        booster.SetCountObject(countObject.In(context));
        booster.SetPriceText(price.In(context));
        booster.SetCountText(count.In(context));
    };
}

Attach SettingToggle(const JsonNode& spec, const LayoutScope& scope)
{
    const Data::Enums::ToggleType type = ReadToggleType(spec);
    // The component takes no reference to its toggle from the layout, so the requirement is
    // checked on the owner node at load; the closure sets only the type.
    if (!scope.Owner().Has("Toggle"))
        spec.Fail("Type", "a SettingToggle needs a Toggle on its own object");
    return [type](Engine::GameObject& object, const BuildContext&)
    { object.AddComponent<Elements::UiElements::SettingToggle>().SetType(type); };
}

Attach SwitchLook(const JsonNode& spec, const LayoutScope& scope)
{
    // Either one missing is enough to fail. Both must be on the owner itself; one on a parent or
    // child doesn't count.
    if (!scope.Owner().Has("Toggle") || !scope.Owner().Has("Image"))
        spec.Fail("Type", "a SwitchLook needs a Toggle and an Image (the track) on its own object");
    const auto knob = LayoutPart<Engine::Transform>::Read(spec, scope, "Knob");
    // Every field is filled from the spec, and the finished struct is captured by value, so each
    // object built from this node gets the same look.
    Elements::UiElements::SwitchLook::Look look;
    look.trackOn = Layout::ReadColor(spec, "TrackOnColor");
    look.trackOff = Layout::ReadColor(spec, "TrackOffColor");
    look.knobOnX = spec.Float("KnobOnX");
    look.knobOffX = spec.Float("KnobOffX");
    look.widgetOnLooksOn = spec.Bool("WidgetOnLooksOn");
    // The knob is resolved only here because its transform belongs to the built object, while the
    // look is plain data known since load.
    return [knob, look](Engine::GameObject& object, const BuildContext& context)
    { object.AddComponent<Elements::UiElements::SwitchLook>().Setup(knob.In(context), look); };
}

} // namespace

void RequireUnderCanvas(const JsonNode& spec, const LayoutScope& scope, const std::string& view)
{
    // Starts at the owner, so a view on the canvas object itself passes. If the owner and its
    // parent have no canvas but the grandparent does, the third step returns; running past the
    // root ends in the failure below. Parent links must therefore be set before a node's
    // components are read.
    for (const LayoutNode* node = &scope.Owner(); node != nullptr; node = node->parent)
        if (node->canvasSortOrder)
            return;
    spec.Fail("Type",
              "a " + view + " must sit on or below an object with a \"Canvas\", or it is never drawn");
}

// These strings are the names under which layouts ask for the components, so changing one breaks
// the files that use it. Nothing is stored here besides what goes into the reader, so each new
// reader needs its own call.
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
