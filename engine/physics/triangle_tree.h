#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/aabb.h"

namespace engine {

// A bounding-volume tree over a triangle list, so that a query looks at a handful of triangles instead of
// thousands. The tree keeps its shape when the vertices move; Refit only recomputes the boxes, which is
// cheap enough to do every frame for a deforming mesh.
class TriangleTree {
public:
    void Build(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices);
    void Refit(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices);
    bool Empty() const { return _nodes.empty(); }
    Aabb RootBounds() const { return _nodes.empty() ? Aabb{} : _nodes[0].bounds; }

    // Calls visit(triangle) for every triangle in a leaf whose box passes test(bounds). Returning true from
    // visit stops the walk; Walk then returns true.
    template <class BoxTest, class Visit>
    bool Walk(BoxTest&& test, Visit&& visit) const {
        if (_nodes.empty()) return false;
        int stack[kMaxDepth];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = _nodes[stack[--top]];
            if (!test(node.bounds)) continue;
            if (node.count > 0) {
                for (int i = node.first; i < node.first + node.count; ++i)
                    if (visit(static_cast<int>(_order[i]))) return true;
            } else {
                stack[top++] = node.first;  // right child
                stack[top++] = static_cast<int>(&node - _nodes.data()) + 1;
            }
        }
        return false;
    }

private:
    struct Node {
        Aabb bounds;
        int first = 0;  // leaf: first entry of _order; inner: index of the right child (the left one follows)
        int count = 0;  // triangles of a leaf; 0 for an inner node
    };
    static constexpr int kLeafSize = 4;
    static constexpr int kMaxDepth = 64;

    static constexpr int kMaxBuildDepth = 40;

    void BuildNode(const std::vector<glm::vec3>& centroids, int first, int count, int depth);

    std::vector<Node> _nodes;
    std::vector<std::uint32_t> _order;
};

}  // namespace engine
