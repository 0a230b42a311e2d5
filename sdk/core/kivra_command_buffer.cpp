/*
 * Stamps each command with the engine's calendar time and appends it in call order.
 */
#include "sdk/core/kivra_command_buffer.h"

#include "engine/core/time.h"

namespace kivra {

void KivraCommandBuffer::Append(KivraCommandBufferElement::Element command) {
    _commands.push_back({command, engine::Time::Calendar()});
}

}  // namespace kivra
