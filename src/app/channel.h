#pragma once
// A hidden text control of the main window through which dialogs and tools hand text to the
// active document. It reacts only to a change: writing the text it already holds does nothing.
#include <functional>
#include <string>
#include <string_view>

namespace vq {

class Channel {
public:
    explicit Channel(std::string initial = {}) : text_(std::move(initial)) {}
    const std::string &text() const { return text_; }
    // Sets the text; runs the change handler when it differs from the current one.
    void setText(std::string_view text);
    void clear() { setText({}); }
    std::function<void(Channel &)> onChange;

private:
    std::string text_;
};

} // namespace vq
