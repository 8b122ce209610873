/*
 * Holds attach functions in a static list created on first use, and runs each on a shell in the
 * order added.
 */
#include "app/areas.h"

#include <vector>

namespace vq {

namespace {
std::vector<AreaAttach> &areas()
{
    static std::vector<AreaAttach> list;
    return list;
}
} // namespace

void addArea(AreaAttach attach) { areas().push_back(std::move(attach)); }

void attachAreas(ShellPort &shell)
{
    for (const AreaAttach &attach : areas())
        attach(shell);
}

} // namespace vq
