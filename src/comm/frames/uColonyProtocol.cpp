/*
 * Sets up a cluster server request with direction flag 1.
 */
#include "frames/uColonyProtocol.h"

ColonyProtocol::ColonyProtocol(std::uint16_t code) : ControlCardProtocol(code, 1) {}
