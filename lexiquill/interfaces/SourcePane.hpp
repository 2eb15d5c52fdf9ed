#pragma once
// The Translator card's source pane as the rest of the app sees it (Globals::fromTranslate): a
// native view above the whole tree that steps aside for whatever covers the card.
namespace lexiquill {

class SourcePane {
public:
    virtual ~SourcePane() = default;
    // A snapshot in place of the view, which leaves the stage.
    virtual void hide() = 0;
    // The view back on the stage, the snapshot gone.
    virtual void show() = 0;
    // The view back on the stage (a snapshot stays under it).
    virtual void reset() = 0;
    // The view off the stage.
    virtual void clear() = 0;
};

}  // namespace lexiquill
