#ifndef __ZR_LAYERTUTORIALDIALOG_H__
#define __ZR_LAYERTUTORIALDIALOG_H__

#include <string>

#include "Game/Window/ZR_LayerWindow.h"

// The story dialog: a line of text with the speaker on the left or the right.
// Its layout is not read yet: it is an empty layer that keeps the text.
class ZR_LayerTutorialDialog : public ZR_LayerWindow
{
public:
    // The dialog of the current tutorial step, autoreleased.
    static ZR_LayerTutorialDialog* create();
    // A dialog showing `text`, the speaker on the left when `isLeft`, autoreleased.
    static ZR_LayerTutorialDialog* create(const char* text, bool isLeft);
    virtual bool init(const char* text, bool isLeft);

    const std::string& getText() const { return m_text; }
    bool isLeft() const { return m_bLeft; }

protected:
    ZR_LayerTutorialDialog();

    std::string m_text;
    bool m_bLeft;
};

#endif
