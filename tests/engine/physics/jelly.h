#pragma once

#include <algorithm>

#include "engine/core/tween.h"
#include "engine/physics/particle_attachment.h"
#include "engine/physics/physics.h"
#include "engine/physics/soft_body.h"
#include "engine/physics/soft_body_solver.h"
#include "tests/engine/core/frames.h"
#include "tests/engine/physics/meshes.h"

namespace engine::testing {

// A level's physics as the game sets it up: the solver's object just out of view at y = 3.31 with the pieces
// under it, and the attachment points under an object on the table.
class Jelly : public Frames {
protected:
    static constexpr float kSolverHeight = 3.31f;

    void SetUp() override {
        Frames::SetUp();
        Object& solverObject = Object::Create("solver");
        solverObject.GetTransform().SetPosition({0, kSolverHeight, 0});
        solver = &solverObject.AddComponent<SoftBodySolver>();
        points = &Object::Create("points");
    }

    // A piece resting on the table (local y = -3.31), or hanging where the solver stands (local y = 0).
    SoftBody& AddPiece(std::shared_ptr<TriangleMesh> mesh, bool onTable = true, std::string name = "piece") {
        Object& piece = Object::Create(std::move(name), &solver->GetObject());
        piece.GetTransform().SetLocalPosition({0, onTable ? -kSolverHeight : 0, 0});
        return piece.AddComponent<SoftBody>(std::move(mesh));
    }

    Object& AddPoint(SoftBody& body, float localHeight) {
        Object& point = Object::Create(body.Name() + " point", points);
        point.GetTransform().SetLocalPosition({0, localHeight, 0});
        body.GetObject().AddComponent<ParticleAttachment>(&point, 0);
        return point;
    }

    // The solver as a piece's drop finds it: only shape matching left, no gravity, no collisions.
    void PrepareForDrop() {
        for (int g = 0; g < kConstraintGroupCount; ++g)
            if (static_cast<ConstraintGroup>(g) != ConstraintGroup::ShapeMatching)
                solver->SetGroupEnabled(static_cast<ConstraintGroup>(g), false);
        solver->SetGravity({0, 0, 0});
        solver->PushParameters();
    }

    static glm::vec3 WorldVertex(const SoftBody& body, int vertex) {
        return body.GetTransform().TransformPoint(body.DeformedPositions()[vertex]);
    }
    // How far the drawn mesh is from its rest shape on the table, at the vertex that strays most.
    static float LargestStray(const SoftBody& body) {
        float largest = 0;
        const auto& rest = body.Mesh()->positions;
        for (std::size_t v = 0; v < rest.size(); ++v)
            largest = std::max(largest, glm::distance(WorldVertex(body, static_cast<int>(v)), rest[v]));
        return largest;
    }

    SoftBodySolver* solver = nullptr;
    Object* points = nullptr;
};

}  // namespace engine::testing
