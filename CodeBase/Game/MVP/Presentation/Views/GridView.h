#pragma once

#include "CodeBase/Core/MVP/Views/ViewBase.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

#include <vector>

namespace Game::MVP::Presentation::Views
{

// The board: the parent of the current board's container views, which its presenter adds as
// children in container order. The view arranges its children itself, in the frame they change.
class GridView final : public Core::MVP::Views::ViewBase
{
public:
    // How the children are arranged, set by the scene's builder. Rows of at most `Columns`, each row
    // centred, the rows centred on the view; `Spacing` is the distance between neighbouring centres.
    // The view picks the row length, up to `Columns`, at which the board stands largest in `Area`
    // (0: no limit; rows of `Columns` then), and scales a board that would not fit down until it does.
    // Columns 0 leaves the children where they stand.
    struct Layout
    {
        int Columns = 0;
        Engine::Vec2 Spacing{};
        Engine::Vec2 Area{};
    };

    void SetLayout(Layout layout);
    const Layout& GetLayout() const noexcept { return _layout; }

    // Places the children now; the view also does it at the update of every frame in which they changed.
    void Arrange();

protected:
    void Awake() override;
    void Update() override;

private:
    float ScaleFor(int count, int columns) const;
    Layout _layout;
    // The children as last arranged; a destroyed one never passes for a new one at its address.
    std::vector<Engine::Ref<Engine::Transform>> _arranged;
};

} // namespace Game::MVP::Presentation::Views
