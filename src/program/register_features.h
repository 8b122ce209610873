#pragma once

namespace vq {
// The one place that names every area: adds each area to the main windows created from now
// on. Idempotent.
void registerAllFeatures();
} // namespace vq
