#pragma once
// The builders behind the dialogs' OK buttons. A builder is a typed object registered once
// under the name other parts click it by ("Knap_Farve", "Knap_Start", the tag dialogs'
// "Knap_..."); a dialog's own OK calls its builder's build() directly.
#include "app/latest_instance.h"

#include <QString>

#include <map>
#include <memory>

namespace vq {

class ShellPort;

class Builder {
public:
    virtual ~Builder() = default;
    // Builds from the latest dialog of its kind into the active document; without such a
    // dialog nothing happens.
    virtual void click() = 0;
};

// A builder that reads one kind of dialog. `key` picks the kind among dialogs of one class
// (the tag dialogs share a class).
template <class Dialog>
class DialogBuilder : public Builder {
public:
    explicit DialogBuilder(ShellPort &shell, QString key = {}) : shell_(shell), key_(std::move(key))
    {}

    void click() final
    {
        if (const Dialog *dialog = LatestInstance<Dialog>::get(key_))
            build(*dialog);
    }
    virtual void build(const Dialog &dialog) const = 0;

protected:
    ShellPort &shell_;

private:
    QString key_;
};

class Builders {
public:
    // A later builder of the same name replaces the earlier one.
    void add(const QString &name, std::unique_ptr<Builder> builder);
    Builder *find(const QString &name) const;
    // Unknown names do nothing, as a button nobody placed.
    void click(const QString &name) const;

private:
    std::map<QString, std::unique_ptr<Builder>> builders_;
};

} // namespace vq
