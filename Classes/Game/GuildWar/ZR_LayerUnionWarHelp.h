#ifndef __ZR_LAYERUNIONWARHELP_H__
#define __ZR_LAYERUNIONWARHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The guild war's rules: the text of "xml/family_fight_help_content.xml".
class ZR_LayerUnionWarHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionWarHelp* create();
    // The root element's first "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);

protected:
    virtual ~ZR_LayerUnionWarHelp() {}
};

#endif
