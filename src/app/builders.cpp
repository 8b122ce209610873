/*
 * Keeps builders by name in an ordered map that owns them; find returns a non-owning pointer or
 * null, and click ignores unknown names.
 */
#include "app/builders.h"

namespace vq {

void Builders::add(const QString &name, std::unique_ptr<Builder> builder)
{
    builders_[name] = std::move(builder);
}

Builder *Builders::find(const QString &name) const
{
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : it->second.get();
}

void Builders::click(const QString &name) const
{
    if (Builder *builder = find(name))
        builder->click();
}

} // namespace vq
