#ifndef __ZR_LAYERMINEHELP_H__
#define __ZR_LAYERMINEHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The mining help: the text of "xml/mine_help_content.xml".
class ZR_LayerMineHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerMineHelp* create();
    // The root element's "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);
};

#endif
