#pragma once
// The editors under test behind one small interface, so each workload is written once.
#include <QAbstractScrollArea>

#include <cstdint>
#include <memory>
#include <string>

namespace bench {

class Engine {
public:
    virtual ~Engine() = default;
    // Reads the file and loads it (with undo collection off where the engine has it).
    virtual void load(const std::string &path) = 0;
    // Starts recording undo steps after a load.
    virtual void enableUndo() {}
    virtual std::int64_t lines() = 0;
    virtual std::uint64_t hash() = 0;
    // Offsets in the engine's own units.
    virtual std::int64_t length() = 0;
    virtual std::int64_t lineStart(std::int64_t line) = 0;
    virtual std::int64_t lineOf(std::int64_t pos) = 0;
    virtual void setCaret(std::int64_t pos) = 0;
    virtual void insertAtCaret(const std::string &text) = 0;
    virtual bool undo() = 0; // one step; false when there is nothing to undo
    // Every match of `word`, case-sensitive and whole-word, from the start forward.
    virtual std::int64_t findAll(const std::string &word) = 0;
    virtual void save(const std::string &path) = 0;
    virtual bool canColour() { return false; }
    // Only what the idle catch-up learns, the span open where each line starts; false for an
    // engine that does not learn it apart from colouring.
    virtual bool learnColourStates() { return false; }
    virtual void colourAll() {}
    // Whether the view's idle catch-up (line counts, colour states) has nothing left; false
    // for an engine without one, which the settle workload leaves out.
    virtual bool hasCatchUp() { return false; }
    virtual bool settled() { return true; }
    // The widget, or nullptr for a model-only engine.
    virtual QAbstractScrollArea *view() { return nullptr; }
    virtual void setWrap(bool) {}
};

// "ours", "qsci", "qsci-core", "qtextdoc", "qplain"
std::unique_ptr<Engine> makeEngine(const std::string &name);

} // namespace bench
