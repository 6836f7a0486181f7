#ifndef __ZR_LAYERDIVININGHELP_H__
#define __ZR_LAYERDIVININGHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The divining help: the text of "xml/divine_help_content.xml".
class ZR_LayerDiviningHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerDiviningHelp* create();
    // The root element's "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);
};

#endif
