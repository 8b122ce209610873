#pragma once

namespace vq {
// Adds every feature of the program to the windows created from now on. Idempotent.
void registerAllFeatures();
} // namespace vq
