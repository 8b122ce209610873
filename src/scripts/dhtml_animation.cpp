/*
 * Lists the effect names and builds the inserted text. That text is a paragraph carrying the
 * chosen effect, optionally preceded by a body onload call and the engine template.
 */
#include "scripts/dhtml_animation.h"

#include "scripts/script_templates.h"

namespace vq {

const std::vector<std::string> &animationEffects()
{
    static const std::vector<std::string> effects{
        "flyBottom",  "flyLeft",         "flyRight",
        "flyTop",     "flyBottomLeft",   "flyBottomRight",
        "flyTopLeft", "flyTopRightWord", "flyBottomRightWord",
        "dropWord",   "spiral",          "zoomIn",
        "zoomOut"};
    return effects;
}

std::string animationText(const std::string &effect, const std::string &text, AnimationScope scope)
{
    // The effect and the text are placed into the markup unescaped.
    const std::string paragraph = "<p dynamicanimation=\"" + effect +
                                  "\" style=\"position: relative !important; left: 10000 "
                                  "!important\">" +
                                  text + "</p>";
    switch (scope) {
    case AnimationScope::None: return {};
    case AnimationScope::Paragraph: return paragraph;
    case AnimationScope::WithEngine:
        // The engine template is loaded by the key "dhtml/TAnimation.Memo3". It sits between the
        // body tag and the paragraph.
        return "<body onload=\"VelquintAnimation()\"> " + scriptTemplate("dhtml/TAnimation.Memo3") +
               paragraph;
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

} // namespace vq
