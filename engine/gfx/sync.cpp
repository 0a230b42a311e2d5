/*
 * Wraps glFinish, which blocks, and glFlush, which does not.
 */
#include "engine/gfx/sync.h"

#include <GLES3/gl3.h>

namespace engine {

void FinishGpu() {
    glFinish();
}

void FlushGpu() {
    glFlush();
}

}  // namespace engine
