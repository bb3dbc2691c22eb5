#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Fixture.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{

using Engine::GameObject;
using Engine::Transform;

class TransformTest : public RuntimeTest
{
protected:
    // Children in order, their sibling indices the places they stand at.
    static std::vector<Transform*> Ordered(const Transform& parent)
    {
        std::vector<Transform*> children;
        for (std::size_t index = 0; index < parent.ChildCount(); ++index)
        {
            Transform* child = parent.GetChild(index);
            EXPECT_EQ(child->Parent(), &parent);
            EXPECT_EQ(child->SiblingIndex(), static_cast<int>(index)) << child->GetGameObject().Name();
            children.push_back(child);
        }
        return children;
    }

    static Transform& Make(const std::string& name, Transform* parent)
    {
        Transform& transform = GameObject::Create(name).GetTransform();
        transform.SetParent(parent);
        return transform;
    }
};

// Children leaving from the front, the middle and the end, coming back, moving last and being
// destroyed keep the others in their order, each with its place as its sibling index.
TEST_F(TransformTest, ChildrenKeepTheirOrderAndIndicesAsSiblingsLeaveAndArrive)
{
    Transform& parent = Make("parent", nullptr);
    Transform& other = Make("other", nullptr);
    std::vector<Transform*> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back(&Make("child" + std::to_string(i), &parent));
    ASSERT_EQ(Ordered(parent), expected);

    struct Step
    {
        const char* what;
        std::size_t at; // place in `expected` of the child it concerns
    };
    const Step steps[] = {
        {"leave", 0}, {"leave", 3}, {"leave", 5}, {"last", 0}, {"last", 2}, {"last", 4},
        {"destroy", 1}, {"destroy", 3}, {"leave", 0}, {"last", 0},
    };
    std::vector<Transform*> away;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.what) + " at " + std::to_string(step.at));
        Transform* child = expected.at(step.at);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(step.at));
        if (std::string(step.what) == "leave")
        {
            child->SetParent(&other);
            away.push_back(child);
        }
        else if (std::string(step.what) == "last")
        {
            child->SetAsLastSibling();
            expected.push_back(child);
        }
        else
        {
            Engine::Destroy(child->GetGameObject());
            host.StepFrame(); // destruction is deferred to the end of the frame
        }
        EXPECT_EQ(Ordered(parent), expected);
        EXPECT_EQ(Ordered(other), away);
    }
    // Those that left come back at the end, in the order they return.
    for (auto it = away.rbegin(); it != away.rend(); ++it)
    {
        (*it)->SetParent(&parent);
        expected.push_back(*it);
    }
    EXPECT_EQ(Ordered(parent), expected);
    EXPECT_TRUE(other.Children().empty());
}

// A pool's traffic: many children under one parent, taken from the end and from anywhere, and given
// back, against a plain list of the same moves.
TEST_F(TransformTest, AManyChildParentMatchesAPlainListThroughRandomMoves)
{
    Transform& group = Make("group", nullptr);
    Transform& board = Make("board", nullptr);
    std::vector<Transform*> parked;
    std::vector<Transform*> out;
    for (int i = 0; i < 64; ++i)
        parked.push_back(&Make("item" + std::to_string(i), &group));
    std::mt19937 random(7);
    for (int move = 0; move < 500; ++move)
    {
        const bool takeOut = out.empty() || (!parked.empty() && random() % 2 == 0);
        std::vector<Transform*>& from = takeOut ? parked : out;
        std::vector<Transform*>& to = takeOut ? out : parked;
        // Mostly the last one, as a pool hands out; now and then any.
        const std::size_t at = random() % 3 == 0 ? random() % from.size() : from.size() - 1;
        Transform* item = from[at];
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
        item->SetParent(takeOut ? &board : &group);
        to.push_back(item);
    }
    EXPECT_EQ(Ordered(group), parked);
    EXPECT_EQ(Ordered(board), out);
}

TEST_F(TransformTest, ARootHasSiblingIndexZero)
{
    Transform& parent = Make("parent", nullptr);
    Transform& first = Make("first", &parent);
    Transform& second = Make("second", &parent);
    EXPECT_EQ(second.SiblingIndex(), 1);
    second.SetParent(nullptr);
    EXPECT_EQ(second.SiblingIndex(), 0);
    second.SetAsLastSibling(); // a root has no siblings: nothing changes
    EXPECT_EQ(Ordered(parent), std::vector<Transform*>{&first});
}

} // namespace
