#ifndef __ZR_LAYERWORLDWARHELP_H__
#define __ZR_LAYERWORLDWARHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The ladder arena's help: the text of "xml/worldking.xml".
class ZR_LayerWorldWarHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerWorldWarHelp* create();
    // The root element's "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);
};

#endif
