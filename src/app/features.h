#pragma once
// Features attach themselves to every main window and document window through this list, so
// the shell does not need to know each of them and each lives in its own folder.
#include <functional>

namespace vq {

class TEditForm;
class TFrameForm;

using DocumentFeature = std::function<void(TEditForm &)>;
using FrameFeature = std::function<void(TFrameForm &)>;

// Runs at the end of the creation of every document window, in the order added.
void addDocumentFeature(DocumentFeature feature);
// Runs at the end of the creation of the main window, in the order added.
void addFrameFeature(FrameFeature feature);

void attachDocumentFeatures(TEditForm &doc);
void attachFrameFeatures(TFrameForm &frame);

} // namespace vq
