#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/MVP/Presentation/Models/GridElementModel.h"
#include "CodeBase/Game/Pools/GameElementView.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/Inject.h"
#include "Engine/Di/MonoMemoryPool.h"
#include "Engine/Events/Event.h"
#include "Engine/Ui/IPointerClickHandler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Game::Pools
{

// One container of the board: shows its model's pieces in fixed slots, reports taps, holds the
// selection taken off its top, takes in runs from other containers with a move animation, and writes
// its content back into its model when asked. It applies no rule of the game.
//
// Its lists change at once; the moves they start run on (the rules see every move's result
// immediately). Pieces come from the piece pool and go back there in Clear; a piece handed over from
// another container changes lists without passing through the pool.
class GridElementView final : public Engine::Component, public Engine::Ui::IPointerClickHandler
{
public:
    // Spawned with the container's model; hands the view out with that model set.
    class Pool final
        : public Engine::Di::MonoMemoryPool<std::shared_ptr<MVP::Presentation::Models::GridElementModel>,
                                            GridElementView>
    {
    public:
        static constexpr const char* GROUP_NAME = "Grid Elements Pool";

    protected:
        void Reinitialize(std::shared_ptr<MVP::Presentation::Models::GridElementModel> model,
                          GridElementView& elementView) override;
    };

    // Slot index (0 = bottom) to a piece's local position, in authored order: the last entry is the
    // top slot and defines the entry point.
    using SlotTable = std::vector<std::pair<std::int32_t, Engine::Vec2>>;
    using Pieces = std::vector<Engine::Ref<GameElementView>>;

    using InjectConstruct = Engine::Di::Inject<std::shared_ptr<GameElementView::Pool>,
                                               std::shared_ptr<const Data::Settings::GameSettings>>;

    // The authored values: the lock picture and the slots.
    void Setup(Engine::Ref<Engine::GameObject> lockObject, SlotTable places);

    // Takes the piece pool and the capacity. Refuses a template without a lock object or without a
    // slot for every index below the capacity.
    void Construct(std::shared_ptr<GameElementView::Pool> gameElementsPool,
                   std::shared_ptr<const Data::Settings::GameSettings> gameSettings);

    // Becomes a child of `parent` (local values kept), takes the id, shows the lock as the model says
    // and creates one piece per id of its model, in its slot.
    void Init(std::int32_t id, Engine::Transform& parent);

    std::int32_t ID() const noexcept { return _id; }
    bool IsElementsPrepared() const noexcept { return _isElementsPrepared; }
    // The pieces, bottom first, not counting a selection taken from them.
    const Pieces& Elements() const noexcept { return _elements; }
    // The selection, the former top piece first.
    const Pieces& PreparedElements() const noexcept { return _preparedElements; }
    bool IsLocked() const { return _model->IsLocked(); }
    const std::shared_ptr<MVP::Presentation::Models::GridElementModel>& Model() const noexcept
    {
        return _model;
    }
    const SlotTable& Places() const noexcept { return _places; }
    Engine::Vec2 EnterPlace() const noexcept { return _enterPlace; }
    std::int32_t Capacity() const noexcept { return _maxElementsCount; }
    // The local position of a slot, if the table has it.
    std::optional<Engine::Vec2> PlaceOf(std::int32_t slot) const;

    // Full, and every piece of one id.
    bool IsFinished() const;
    // Every piece has the id of the bottom piece (true when there is none).
    bool IsIdenticalId() const;

    // Takes `count` pieces off the top as the selection and highlights them.
    void PrepareElementsToMove(std::int32_t count);
    // Puts the selection back on top as it lay and removes every highlight.
    void UnPrepareElements();
    // The id of the selection's first piece; needs a selection.
    std::int32_t GetPreparedID() const;
    // Hands the selection over as a new list; the container is left with none.
    Pieces GetPreparedElements();
    // Highlights every piece of that id.
    void ShowElementsWithID(std::int32_t id);
    bool IsHaveFreePlace(std::int32_t count) const;
    // Puts the pieces on top in list order and starts each one's move into its slot: one leg from the
    // entry point exactly, two legs through it otherwise.
    void SetNewElements(const Pieces& list);

    // Gives the selection and the pieces back to the piece pool.
    void Clear();
    void Unlock();
    // Reorders the pieces' ids at random on the engine's shared generator; nothing moves.
    void Shuffle();
    // Rewrites the model's ids from the pieces, bottom first, then the selection.
    void UpdateModel();
    // Gives the pieces back, has the model take the ids, and creates pieces for them in their slots.
    void UpdateElements(const std::vector<std::int32_t>& idList);

    // Raised with the id when an unlocked container that is not finished is tapped.
    Engine::Event<std::int32_t>& Clicked() noexcept { return _clicked; }

    void OnPointerClick(const Engine::Ui::PointerEventData& eventData) override;

private:
    void SetModel(std::shared_ptr<MVP::Presentation::Models::GridElementModel> model);
    void CreateGameElements();

    Engine::Ref<Engine::GameObject> _lockObject;
    SlotTable _places;
    // _places by slot index, for the lookups of every piece.
    std::vector<std::optional<Engine::Vec2>> _placeBySlot;
    std::shared_ptr<MVP::Presentation::Models::GridElementModel> _model;
    std::int32_t _id = 0;
    std::shared_ptr<GameElementView::Pool> _gameElementsPool;
    Pieces _elements;
    Pieces _preparedElements;
    bool _isElementsPrepared = false;
    std::int32_t _maxElementsCount = 0;
    Engine::Vec2 _enterPlace;
    Engine::Event<std::int32_t> _clicked;
};

} // namespace Game::Pools
