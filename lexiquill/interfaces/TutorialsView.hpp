#pragma once
// What the main menu's Writing Tutorials option needs of the Tutorials screen: whether its list
// is built, or being built (the screen's init starts the build).
namespace lexiquill {

class TutorialsView {
public:
    static constexpr const char16_t* ID = u"TutorialsScreen";

    virtual ~TutorialsView() = default;
    virtual bool loadingComplete() const = 0;
    // A build is under way (a second init meanwhile starts none).
    virtual bool building() const = 0;
};

}  // namespace lexiquill
