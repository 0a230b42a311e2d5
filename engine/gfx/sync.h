#pragma once

namespace engine {

// Waits until the GPU has finished everything asked of it, so that a frame's timing includes its drawing.
void FinishGpu();

}  // namespace engine
