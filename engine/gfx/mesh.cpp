/*
 * Keeps a mesh's vertex arrays on the CPU and copies them to OpenGL only when it is drawn. The
 * setters replace an array, mark its buffer dirty and take a new revision; Draw calls Upload,
 * which sends what is dirty, and then issues the triangles. A separate layout flag is raised when
 * an array appears or vanishes or the vertex count changes, and makes Upload describe the
 * attributes again. Several changes between two draws therefore cost one upload.
 */
#include "engine/gfx/mesh.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/gfx/gl.h"
#include "engine/gfx/shader.h"

namespace engine {
namespace {

template <class T>
void Assign(std::vector<T>& into, std::span<const T> from) {
    into.assign(from.begin(), from.end());
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(MeshUsage usage) {
    return std::make_shared<Mesh>(Key{}, usage);
}

Mesh::Mesh(Key, MeshUsage usage) : _usage(usage), _revision(NextRevision()) {}

Mesh::~Mesh() {
    // Names from a context that is gone could belong to something else in the current one, so they
    // are not deleted.
    if (!gl::Alive(_generation)) return;
    for (Buffer* buffer : {&_buffers[0], &_buffers[1], &_buffers[2], &_buffers[3], &_indexBuffer}) {
        if (!buffer->name) continue;
        glDeleteBuffers(1, &buffer->name);
        gl::TrackMemory(-buffer->bytes);
    }
    if (_vertexArray) {
        gl::ForgetVertexArray(_vertexArray);
        glDeleteVertexArrays(1, &_vertexArray);
    }
}

void Mesh::SetPositions(std::span<const glm::vec3> positions) {
    // A new vertex count resizes the buffers, so the layout is set up anew. The other arrays in
    // use must reach the same count before the next draw, or Upload throws.
    if (positions.size() != _positions.size()) _layoutDirty = true;
    Assign(_positions, positions);
    _buffers[kPositions].dirty = true;
    _shapeVersion = _revision = NextRevision();
    RecalculateBounds();
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
    if (normals.empty() != _normals.empty()) _layoutDirty = true;
    Assign(_normals, normals);
    _buffers[kNormals].dirty = true;
    _revision = NextRevision();
}

void Mesh::SetUvs(std::span<const glm::vec2> uvs) {
    if (uvs.empty() != _uvs.empty()) _layoutDirty = true;
    Assign(_uvs, uvs);
    _buffers[kUvs].dirty = true;
    _revision = NextRevision();
}

void Mesh::SetColors(std::span<const glm::vec4> colors) {
    if (colors.empty() != _colors.empty()) _layoutDirty = true;
    Assign(_colors, colors);
    _buffers[kColors].dirty = true;
    _revision = NextRevision();
}

void Mesh::SetIndices(std::span<const uint32_t> indices) {
    Assign(_indices, indices);
    _indexBuffer.dirty = true;
    _shapeVersion = _revision = NextRevision();
}

void Mesh::Clear() {
    _positions.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _indices.clear();
    _bounds = {};
    _layoutDirty = true;
    for (auto& buffer : _buffers) buffer.dirty = true;
    _indexBuffer.dirty = true;
    _shapeVersion = _revision = NextRevision();
}

void Mesh::RecalculateBounds() {
    if (_positions.empty()) {
        _bounds = {};
        return;
    }
    _bounds = {_positions[0], _positions[0]};
    for (const auto& p : _positions) {
        _bounds.min = glm::min(_bounds.min, p);
        _bounds.max = glm::max(_bounds.max, p);
    }
}

void Mesh::RecalculateNormals() {
    if (_normals.size() != _positions.size()) _layoutDirty = true;
    _normals.assign(_positions.size(), glm::vec3(0.0f));
    // Adding 2 to i, rather than taking 2 from the unsigned size, keeps a list of fewer than 3
    // from wrapping around. With 7 indices, i takes 0 and 3 and the odd one is left out. Each
    // index has to be below the position count.
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        // The cross product's length is twice the area, which weights the faces.
        glm::vec3 face = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
        _normals[a] += face;
        _normals[b] += face;
        _normals[c] += face;
    }
    for (auto& n : _normals) {
        float length = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, has a zero sum that cannot be
        // normalized, so it points up.
        n = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
    }
    _buffers[kNormals].dirty = true;
    _revision = NextRevision();
}

void Mesh::UploadBuffer(Buffer& buffer, uint32_t target, const void* data, int64_t bytes) {
    buffer.dirty = false;
    if (!buffer.name) glGenBuffers(1, &buffer.name);
    glBindBuffer(target, buffer.name);
    if (bytes == buffer.bytes) {
        if (bytes > 0) glBufferSubData(target, 0, bytes, data);
        return;
    }
    GLenum usage = _usage == MeshUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(target, bytes, bytes > 0 ? data : nullptr, usage);
    gl::TrackMemory(bytes - buffer.bytes);
    buffer.bytes = bytes;
}

void Mesh::Upload() {
    if (!gl::Alive(_generation)) {
        // A new context (or the first draw): everything is made again.
        _generation = gl::Generation();
        _vertexArray = 0;
        // The byte counts go back to zero with the names: a fresh buffer has no storage, and a
        // stale matching size would send UploadBuffer down the sub-upload path.
        for (auto& buffer : _buffers) buffer = {0, 0, true};
        _indexBuffer = {0, 0, true};
        _layoutDirty = true;
    }
    if (!_vertexArray) glGenVertexArrays(1, &_vertexArray);
    // Comes before the buffers because the vertex array records the attribute pointers and the
    // index buffer binding made while it is bound.
    gl::BindVertexArray(_vertexArray);
    size_t count = _positions.size();
    if ((!_normals.empty() && _normals.size() != count) || (!_uvs.empty() && _uvs.size() != count) ||
        (!_colors.empty() && _colors.size() != count))
        throw std::logic_error("A mesh's vertex arrays differ in length");

    struct Attribute {
        const void* data;
        size_t count;
        int components;
        glm::vec4 fallback;
    };
    const std::array<Attribute, kSlots> attributes{{
        {_positions.data(), _positions.size(), 3, {0, 0, 0, 1}},
        {_normals.data(), _normals.size(), 3, {0, 1, 0, 0}},
        {_uvs.data(), _uvs.size(), 2, {0, 0, 0, 0}},
        {_colors.data(), _colors.size(), 4, {1, 1, 1, 1}},
    }};
    for (int slot = 0; slot < kSlots; ++slot) {
        const Attribute& a = attributes[slot];
        Buffer& buffer = _buffers[slot];
        if (a.count == 0) {
            if (_layoutDirty) glDisableVertexAttribArray(slot);
            // The constant value is context state that the vertex array does not record, and
            // another mesh may have changed it, so it is set at every draw.
            glVertexAttrib4fv(slot, &a.fallback[0]);
            continue;
        }
        if (buffer.dirty || _layoutDirty) {
            UploadBuffer(buffer, GL_ARRAY_BUFFER, a.data, int64_t(a.count * a.components * sizeof(float)));
            if (_layoutDirty) {
                glEnableVertexAttribArray(slot);
                // Reads from the buffer bound to GL_ARRAY_BUFFER, which UploadBuffer has just left
                // bound; this is why a layout change sends even clean arrays through it.
                glVertexAttribPointer(slot, a.components, GL_FLOAT, GL_FALSE, 0, nullptr);
            }
        }
    }
    if (_indexBuffer.dirty || _layoutDirty)
        UploadBuffer(_indexBuffer, GL_ELEMENT_ARRAY_BUFFER, _indices.data(),
                     int64_t(_indices.size() * sizeof(uint32_t)));
    _layoutDirty = false;
}

void Mesh::Draw() {
    if (_positions.empty() || _indices.empty()) return;
    Upload();
    glDrawElements(GL_TRIANGLES, GLsizei(_indices.size()), GL_UNSIGNED_INT, nullptr);
    gl::CountDraw(int64_t(_indices.size() / 3));
}

}  // namespace engine
