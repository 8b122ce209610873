#pragma once
// Find over the document's contiguous bytes: Horspool through a case-folding table (no
// upper-cased copy of the document), whole words bounded by separators or paragraph edges.
#include "editor/units.h"

#include <string_view>
#include <vector>

namespace vq {

struct FindRequest {
    std::string_view text;
    bool wholeWord = false;
    bool matchCase = false;
    std::string_view separators; // bytes that end a word
};

// First match starting at or after `from`, or -1.
Offset findForward(std::string_view hay, const FindRequest &request, Offset from);
// Last match starting before `before`, or -1.
Offset findBackward(std::string_view hay, const FindRequest &request, Offset before);
// Where repeated forward finds from the start would stop (each goes on after its match).
std::vector<Offset> findAll(std::string_view hay, const FindRequest &request);

} // namespace vq
