#pragma once
// A display object that can take pointer and keyboard input.
#include "platform/display/DisplayObject.hpp"

namespace platform {

class InteractiveObject : public DisplayObject {
public:
    using DisplayObject::DisplayObject;
    bool mouseEnabled() const { return m_mouseEnabled; }
    // A change gives the object a new version: nothing to draw, but the pointer's target may change.
    void setMouseEnabled(bool v) {
        if (v == m_mouseEnabled) return;
        m_mouseEnabled = v;
        invalidateChildren();
    }
    bool doubleClickEnabled() const { return m_doubleClickEnabled; }
    void setDoubleClickEnabled(bool v) { m_doubleClickEnabled = v; }
    bool tabEnabled() const { return m_tabEnabled; }
    void setTabEnabled(bool v) { m_tabEnabled = v; }
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int v) { m_tabIndex = v; }
    // Whether taking the focus should raise the soft keyboard (the input layer acts on it).
    bool needsSoftKeyboard() const { return m_needsSoftKeyboard; }
    void setNeedsSoftKeyboard(bool v) { m_needsSoftKeyboard = v; }
    // Takes the focus (focusIn first) and opens the soft keyboard for this object; false when
    // it is not on a stage with input, the keyboard is off, or a listener kept it shut.
    virtual bool requestSoftKeyboard();

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    bool m_mouseEnabled = true;
    bool m_doubleClickEnabled = false;
    bool m_tabEnabled = false;
    int m_tabIndex = -1;
    bool m_needsSoftKeyboard = false;
};

}  // namespace platform
