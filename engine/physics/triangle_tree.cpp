/*
 * Builds a tree of bounding boxes over triangles, stored in one flat node array. Build arranges
 * triangle numbers into nodes by centroid and then calls Refit, which fills in the boxes. Refit
 * relies on the nodes and order that Build left, so after vertices move it can run alone as long
 * as the indices stay the same.
 */
#include "engine/physics/triangle_tree.h"

#include <algorithm>

namespace engine {
namespace {

Aabb TriangleBounds(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices, int triangle) {
    Aabb b;
    for (int k = 0; k < 3; ++k) b.Encapsulate(positions[indices[3 * triangle + k]]);
    return b;
}

}  // namespace

void TriangleTree::Build(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices) {
    _nodes.clear();
    _order.clear();
    const int count = static_cast<int>(indices.size() / 3);
    // Without triangles the node array stays empty and has no root.
    if (count == 0) return;
    std::vector<glm::vec3> centroids(count);
    _order.resize(count);
    for (int t = 0; t < count; ++t) {
        centroids[t] =
            (positions[indices[3 * t]] + positions[indices[3 * t + 1]] + positions[indices[3 * t + 2]]) / 3.0f;
        _order[t] = static_cast<std::uint32_t>(t);
    }
    _nodes.reserve(2 * (count / kLeafSize + 1));
    BuildNode(centroids, 0, count, 0);
    Refit(positions, indices);
}

void TriangleTree::BuildNode(const std::vector<glm::vec3>& centroids, int first, int count, int depth) {
    const int index = static_cast<int>(_nodes.size());
    _nodes.push_back({});
    if (count <= kLeafSize || depth >= kMaxBuildDepth) {
        _nodes[index].first = first;
        _nodes[index].count = count;
        return;
    }
    Aabb spread;
    for (int i = first; i < first + count; ++i) spread.Encapsulate(centroids[_order[i]]);
    const glm::vec3 size = spread.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Splitting by count shares the triangles out evenly even when all centroids coincide: 9
    // become 4 and 5.
    const int half = count / 2;
    std::nth_element(_order.begin() + first, _order.begin() + first + half, _order.begin() + first + count,
                     [&](std::uint32_t a, std::uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
    BuildNode(centroids, first, half, depth + 1);
    // The left child sits at index + 1, and once its subtree is written the next free slot is the
    // right child's. With the root at 0 and a left subtree in 1 to 3, first becomes 4. The node is
    // looked up by index again because push_back may have moved the array.
    _nodes[index].first = static_cast<int>(_nodes.size());
    BuildNode(centroids, first + half, count - half, depth + 1);
}

void TriangleTree::Refit(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices) {
    // Children always come after their parent, so one backward pass sees every child before its parent.
    for (int i = static_cast<int>(_nodes.size()) - 1; i >= 0; --i) {
        Node& node = _nodes[i];
        if (node.count > 0) {
            node.bounds = {};
            for (int k = node.first; k < node.first + node.count; ++k)
                node.bounds.Encapsulate(TriangleBounds(positions, indices, static_cast<int>(_order[k])));
        } else {
            node.bounds = _nodes[i + 1].bounds;
            node.bounds.Encapsulate(_nodes[node.first].bounds);
        }
    }
}

}  // namespace engine
