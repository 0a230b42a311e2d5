#pragma once

namespace engine {

// Waits until the GPU has finished everything asked of it, so that a frame's timing includes its drawing.
void FinishGpu();

// Hands what was asked of the GPU to it without waiting. The driver holds every buffer and texture that queued work
// uses, freed or not, until that work is handed over: work drawn off the screen must be flushed, since no present
// may follow it.
void FlushGpu();

}  // namespace engine
