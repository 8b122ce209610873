#pragma once
// The text animation: a paragraph that the animation engine moves in, with or without the
// engine itself.
#include <string>
#include <vector>

namespace vq {

const std::vector<std::string> &animationEffects();

enum class AnimationScope {
    None,      // neither "Min" nor "Max": nothing to insert
    Paragraph, // "Min": the page has the engine already
    WithEngine // "Max"
};
// Empty for AnimationScope::None.
std::string animationText(const std::string &effect, const std::string &text, AnimationScope scope);

} // namespace vq
