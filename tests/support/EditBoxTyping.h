#ifndef ZR_TEST_EDITBOXTYPING_H
#define ZR_TEST_EDITBOXTYPING_H

// Types `text` into an edit box as the keyboard does: the entry opens, the text
// comes through the input dispatcher, the entry ends (the box's delegate hears
// each step).

#include <string>

#include "GUI/CCEditBox/CCEditBox.h"
#include "text_input_node/CCIMEDispatcher.h"

namespace zrtest {

inline void TypeInto(cocos2d::extension::CCEditBox* box, const std::string& text)
{
    box->openKeyboard();
    cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), (int)text.size());
    box->closeKeyboard();
}

// `piece` `n` times.
inline std::string Repeated(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

}  // namespace zrtest

#endif
