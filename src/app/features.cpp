/*
 * Keeps two process-wide lists of callbacks, one for document windows and one for main windows;
 * attach runs every callback of a list on the given window, in the order added.
 */
#include "app/features.h"

#include <vector>

namespace vq {

namespace {
std::vector<DocumentFeature> &documentFeatures()
{
    // Built on first use, so registration from other static initialisers does not depend on
    // initialisation order.
    static std::vector<DocumentFeature> list;
    return list;
}
std::vector<FrameFeature> &frameFeatures()
{
    static std::vector<FrameFeature> list;
    return list;
}
} // namespace

void addDocumentFeature(DocumentFeature feature) { documentFeatures().push_back(std::move(feature)); }
void addFrameFeature(FrameFeature feature) { frameFeatures().push_back(std::move(feature)); }

void attachDocumentFeatures(TEditForm &doc)
{
    for (const DocumentFeature &f : documentFeatures())
        f(doc);
}

void attachFrameFeatures(TFrameForm &frame)
{
    for (const FrameFeature &f : frameFeatures())
        f(frame);
}

} // namespace vq
