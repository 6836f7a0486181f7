#ifndef __ZR_LAYERONESHELP_H__
#define __ZR_LAYERONESHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The one-on-one tournament's rules: the text of "xml/kingsever_help_content.xml".
class ZR_LayerOnesHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerOnesHelp* create();
    // The root element's "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);

protected:
    virtual const char* layoutFile() const;
};

#endif
