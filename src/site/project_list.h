#pragma once
// The projects: one tree whose top-level nodes are the heading "Project(s)" and the projects,
// with their files' full paths below, kept in "projects.vql" in the tree text form.
#include "base/tree_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace vq {

inline constexpr std::string_view kProjectsHeading = "Project(s)";

// The commands that act on a node refuse the heading, known only by its exact text.
inline bool isProjectsHeading(std::string_view text) { return text == kProjectsHeading; }

// The tree without a projects file: the heading alone.
TreeText headingOnly();

// A typed project name as a node text, trimmed of blanks and tabs (a leading one would read
// back at another level, a line of only blanks would end the file); nothing when empty.
std::optional<std::string> projectName(std::string_view typed);

struct ProjectsLoad {
    TreeText tree;
    std::string message; // empty when the whole file was read
    // False when the file was read in part and no copy of it could be kept: writing the tree
    // over it would lose what could not be read.
    bool mayOverwrite = true;
};

// Reads the projects file, or gives the heading alone when there is none. A file read only
// in part is first copied to "<path>.bak", and the message says so.
ProjectsLoad loadProjects(const std::string &path);

} // namespace vq
