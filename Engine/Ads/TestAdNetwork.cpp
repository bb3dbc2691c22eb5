/*
 * Plays the part of an advertising network locally, drawing its adverts as UI panels and reporting
 * outcomes through tasks posted to the next frame. The network owns one shared state block, while
 * posted tasks and tap handlers hold weak references to it, so they do nothing once the network is
 * gone. An advert goes through Initialize, Load and Show, and a tap closes it; the banner goes
 * through BannerLoad, BannerShow and BannerHide. Initialize, Load and BannerLoad judge the state
 * when their outcome is delivered, whereas Show and BannerShow judge it at the call.
 */
#include "Engine/Ads/TestAdNetwork.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/IPointerClickHandler.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"

#include <algorithm>
#include <functional>
#include <set>

namespace Engine::Ads
{

namespace Detail
{

// Kept apart from the network object so that tasks and tap handlers can watch its lifetime through
// a weak_ptr.
struct TestAdNetworkState
{
    std::vector<std::string> advertPlacements;
    std::vector<std::string> bannerPlacements;
    bool initialized = false;
    // A set, so loading a placement twice before a show still gives one show.
    std::set<std::string, std::less<>> loadedAdverts;
    // Empty while no banner is loaded. There is one slot, so loading another placement replaces
    // the previous one.
    std::string loadedBanner;

    Ref<GameObject> advert;
    // The root is what gets destroyed, and the strip is its child that gets moved and catches
    // taps. The two are set and cleared together.
    Ref<GameObject> bannerRoot;
    Ref<GameObject> bannerStrip;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    // The callbacks of the latest accepted BannerShow; the strip's tap handler reads them from
    // here.
    BannerOptions bannerOptions;
};

} // namespace Detail

namespace
{

using State = Detail::TestAdNetworkState;

constexpr Color ADVERT_COLOR{0.08f, 0.09f, 0.14f, 0.96f};
constexpr Color BANNER_COLOR{0.22f, 0.24f, 0.32f, 1.0f};
constexpr Color LABEL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float ADVERT_FONT_SIZE = 64.0f;
constexpr float BANNER_FONT_SIZE = 44.0f;

// Runs a click handler given by the network.
class TapAction final : public Component, public Ui::IPointerClickHandler
{
public:
    // The action must not be empty, because a click calls it without a check.
    explicit TapAction(std::function<void()> action) : _action(std::move(action)) {}
    void OnPointerClick(const Ui::PointerEventData&) override { _action(); }

private:
    std::function<void()> _action;
};

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle by the time it resumes.
Task<> AtNextFrame(std::weak_ptr<State> state, std::function<void(State&)> action)
{
    co_await NextFrame();
    // The lock also keeps the state alive while the action runs, even if a callback inside it
    // destroys the network.
    if (auto alive = state.lock())
        action(*alive);
}

// Queues an outcome for the next frame, so no listener is called from inside the request that it
// made. The task gets a weak reference, hence a waiting outcome does not prolong the life of the
// state and is dropped with it.
void Post(const std::shared_ptr<State>& state, std::function<void(State&)> action)
{
    AtNextFrame(state, std::move(action)).Forget();
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void DestroyIfAlive(Ref<GameObject>& object)
{
    if (GameObject* alive = object.Get())
        Engine::Destroy(*alive);
    // Clearing the handle here makes the object count as gone for the checks in this class
    // straight away, whenever the engine finishes destroying it.
    object = {};
}

// A canvas above the game holding one rectangle that catches taps, with a label in the middle.
// Returns the rectangle's object.
GameObject& MakePanel(const std::string& name, int sortOrder, Vec2 size, Color color, const char* label,
                      float fontSize, std::function<void()> onTap)
{
    // Builds root (canvas), panel (image and tap handler) and label, each the child of the one
    // before. The caller gets the panel, and reaches the root through its parent when the whole
    // tree has to be removed.
    GameObject& root = GameObject::Create(name);
    root.DontDestroyOnLoad();
    root.SetHideFlags(HideFlags::HideAndDontSave);
    root.AddComponent<Ui::Canvas>().SetSortOrder(sortOrder);

    GameObject& panel = GameObject::Create(name + " panel");
    panel.GetTransform().SetParent(&root.GetTransform());
    panel.GetTransform().SetSize(size);
    panel.AddComponent<Ui::Image>().SetColor(color);
    panel.AddComponent<TapAction>(std::move(onTap));

    GameObject& text = GameObject::Create(name + " label");
    text.GetTransform().SetParent(&panel.GetTransform());
    text.GetTransform().SetSize(size);
    auto& labelText = text.AddComponent<Ui::Text>();
    labelText.SetText(label);
    labelText.SetFontSize(fontSize);
    labelText.SetColor(LABEL_COLOR);
    // The label covers the whole panel, so it must let taps through to the panel, which holds the
    // handler.
    labelText.SetRaycastTarget(false);
    return panel;
}

void CloseAdvert(const std::shared_ptr<State>& state, const std::string& placementId,
                 const std::weak_ptr<IShowListener>& listener)
{
    // The advert goes at once but its completion is reported a frame later, so a new Show in
    // between is not refused as AlreadyShowing.
    DestroyIfAlive(state->advert);
    Post(state,
         [placementId, listener](State&)
         {
             if (auto receiver = listener.lock())
                 receiver->OnShowComplete(placementId, ShowCompletionState::Completed);
         });
}

// Does nothing without a strip; the position stays in the state and is applied when BannerShow
// calls this again.
void PlaceBanner(State& state)
{
    if (GameObject* strip = state.bannerStrip.Get())
    {
        const Vec2 center = TestAdNetwork::BannerCenter(state.bannerPosition);
        strip->GetTransform().SetLocalPosition({center.x, center.y, 0.0f});
    }
}

} // namespace

TestAdNetwork::TestAdNetwork(std::vector<std::string> advertPlacements,
                             std::vector<std::string> bannerPlacements)
    : _state(std::make_shared<State>())
{
    _state->advertPlacements = std::move(advertPlacements);
    _state->bannerPlacements = std::move(bannerPlacements);
}

// The panels survive scene loads, so nothing but this class would take them away. Outcomes still
// waiting are dropped when the state goes.
TestAdNetwork::~TestAdNetwork()
{
    DestroyIfAlive(_state->advert);
    DestroyIfAlive(_state->bannerRoot);
}

bool TestAdNetwork::IsInitialized() const
{
    return _state->initialized;
}

// The test mode flag is ignored. An empty game id reports a failure and leaves the initialized
// flag as it was, so an earlier success still stands.
void TestAdNetwork::Initialize(const std::string& gameId, bool,
                               std::weak_ptr<IInitializationListener> listener)
{
    Post(_state,
         [gameId, listener](State& state)
         {
             auto receiver = listener.lock();
             if (gameId.empty())
             {
                 if (receiver)
                     receiver->OnInitializationFailed(InitializationError::InvalidArgument,
                                                      "The game id is empty");
                 return;
             }
             // Set before the listener is told, so a Show or Load made from its callback already
             // finds the network initialised. It is set even when the listener has gone.
             state.initialized = true;
             if (receiver)
                 receiver->OnInitializationComplete();
         });
}

// Both checks run at delivery, not at the call, so what counts is whether initialisation has
// completed by then.
void TestAdNetwork::Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener)
{
    Post(_state,
         [placementId, listener](State& state)
         {
             auto receiver = listener.lock();
             if (!state.initialized)
             {
                 if (receiver)
                     receiver->OnAdFailedToLoad(
                         placementId, LoadError::NotInitialized,
                         "The network is not initialised; initialise it before loading");
                 return;
             }
             if (!Contains(state.advertPlacements, placementId))
             {
                 if (receiver)
                     receiver->OnAdFailedToLoad(placementId, LoadError::InvalidArgument,
                                                "No test advert for the placement '" + placementId + "'");
                 return;
             }
             // Recorded before the listener hears of it, so that OnAdLoaded may call Show
             // directly. A listener that has gone does not undo the load.
             state.loadedAdverts.insert(placementId);
             if (receiver)
                 receiver->OnAdLoaded(placementId);
         });
}

void TestAdNetwork::Show(const std::string& placementId, std::weak_ptr<IShowListener> listener)
{
    // Captures by reference because it runs within this call; the posted lambda inside copies what
    // it needs for the next frame.
    auto fail = [&](ShowError error, std::string message)
    {
        Post(_state,
             [placementId, listener, error, message](State&)
             {
                 if (auto receiver = listener.lock())
                     receiver->OnShowFailure(placementId, error, message);
             });
    };
    if (!_state->initialized)
        return fail(ShowError::NotInitialized, "The network is not initialised");
    if (_state->advert)
        return fail(ShowError::AlreadyShowing, "Another advert is on the screen");
    // The erase both tests for a loaded advert and uses it up. It has to come last: a show refused
    // because another advert is up then leaves its own advert loaded. For example, with A on the
    // screen and B loaded, Show(B) fails, but succeeds without a new load after A is closed.
    if (_state->loadedAdverts.erase(placementId) == 0)
        return fail(ShowError::NotReady, "No advert is loaded for the placement '" + placementId + "'");

    std::weak_ptr<State> weakState = _state;
    GameObject& panel = MakePanel("Test advert", ADVERT_SORT_ORDER,
                                  {Ui::Canvas::REFERENCE_WIDTH, Ui::Canvas::REFERENCE_HEIGHT}, ADVERT_COLOR,
                                  ADVERT_TEXT, ADVERT_FONT_SIZE,
                                  [weakState, placementId, listener]
                                  {
                                      auto state = weakState.lock();
                                      if (state && state->advert) // one close per show, however many taps
                                          CloseAdvert(state, placementId, listener);
                                  });
    // The root is stored, not the panel, so that destroying it takes the canvas and label too.
    // From here until the close, further shows are refused.
    _state->advert = panel.GetTransform().Parent()->GetGameObject();
    Post(_state,
         [placementId, listener](State&)
         {
             if (auto receiver = listener.lock())
                 receiver->OnShowStart(placementId);
         });
}

void TestAdNetwork::BannerLoad(const std::string& placementId, BannerLoadOptions options)
{
    Post(_state,
         [placementId, options = std::move(options)](State& state)
         {
             // Stays empty when the load is accepted. Initialisation is checked first, so an
             // unknown placement is reported as such once the network is ready.
             std::string error;
             if (!state.initialized)
                 error = "The network is not initialised; initialise it before loading the banner";
             else if (!Contains(state.bannerPlacements, placementId))
                 error = "No test banner for the placement '" + placementId + "'";
             if (!error.empty())
             {
                 if (options.errorCallback)
                     options.errorCallback(error);
                 return;
             }
             state.loadedBanner = placementId;
             if (options.loadCallback)
                 options.loadCallback();
         });
}

void TestAdNetwork::BannerSetPosition(BannerPosition position)
{
    // Remembered even when no banner is up, so it may be called before BannerShow, and it outlasts
    // BannerHide.
    _state->bannerPosition = position;
    PlaceBanner(*_state);
}

void TestAdNetwork::BannerShow(const std::string& placementId, BannerOptions options)
{
    // An empty id is refused explicitly because it would otherwise equal the empty loadedBanner
    // that means nothing is loaded. BannerOptions has no error callback, so the refusal is just
    // logged.
    if (placementId.empty() || placementId != _state->loadedBanner)
    {
        Log::Warning("The banner of the placement '" + placementId + "' is not loaded; nothing is shown");
        return;
    }
    // Replaced even when the strip is already up: a second show reuses the strip and switches it
    // to the new callbacks.
    _state->bannerOptions = std::move(options);
    if (!_state->bannerStrip)
    {
        std::weak_ptr<State> weakState = _state;
        GameObject& strip = MakePanel("Test banner", BANNER_SORT_ORDER, BANNER_SIZE, BANNER_COLOR,
                                      BANNER_TEXT, BANNER_FONT_SIZE,
                                      [weakState]
                                      {
                                          auto state = weakState.lock();
                                          // The callback is looked up in the state, not captured,
                                          // since the strip may serve several shows. It is checked
                                          // again on delivery because another BannerShow may have
                                          // replaced the options in the meantime.
                                          if (state && state->bannerOptions.clickCallback)
                                              Post(state,
                                                   [](State& s)
                                                   {
                                                       if (s.bannerOptions.clickCallback)
                                                           s.bannerOptions.clickCallback();
                                                   });
                                      });
        _state->bannerStrip = strip;
        _state->bannerRoot = strip.GetTransform().Parent()->GetGameObject();
    }
    PlaceBanner(*_state);
    Post(_state,
         [](State& state)
         {
             if (state.bannerOptions.showCallback)
                 state.bannerOptions.showCallback();
         });
}

void TestAdNetwork::BannerHide(bool destroy)
{
    // Unloading happens even when no strip is up; the hide callback needs a strip to hide.
    if (destroy)
        _state->loadedBanner.clear();
    if (!_state->bannerStrip)
        return;
    DestroyIfAlive(_state->bannerRoot);
    // DestroyIfAlive cleared the root's handle, not the strip's. Clearing this one makes the next
    // BannerShow build a new strip.
    _state->bannerStrip = {};
    Post(_state,
         [hide = _state->bannerOptions.hideCallback](State&)
         {
             if (hide)
                 hide();
         });
}

Ref<GameObject> TestAdNetwork::Advert() const
{
    return _state->advert;
}

Ref<GameObject> TestAdNetwork::Banner() const
{
    return _state->bannerStrip;
}

BannerPosition TestAdNetwork::CurrentBannerPosition() const
{
    return _state->bannerPosition;
}

Vec2 TestAdNetwork::BannerCenter(BannerPosition position)
{
    // Half the room left beside and above the strip, which puts its edge on the edge of the area;
    // the other corners follow by changing signs. With an area of 1920 by 1080, say, left is (720
    // - 1920) / 2 = -600 and top is (1080 - 120) / 2 = 480, so TopRight is {600, 480} and the
    // strip spans x from 240 to 960.
    const float left = (BANNER_SIZE.x - Ui::Canvas::REFERENCE_WIDTH) / 2.0f;
    const float top = (Ui::Canvas::REFERENCE_HEIGHT - BANNER_SIZE.y) / 2.0f;
    switch (position)
    {
    case BannerPosition::TopLeft:
        return {left, top};
    case BannerPosition::TopCenter:
        return {0.0f, top};
    case BannerPosition::TopRight:
        return {-left, top};
    case BannerPosition::BottomLeft:
        return {left, -top};
    case BannerPosition::BottomCenter:
        return {0.0f, -top};
    case BannerPosition::BottomRight:
        return {-left, -top};
    case BannerPosition::Center:
        break;
    }
    return {0.0f, 0.0f};
}

} // namespace Engine::Ads
