#ifndef __ZR_LAYERSTARGERHELP_H__
#define __ZR_LAYERSTARGERHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The help page of the star-slot screen: the text of "xml/spuerstar_help_content.xml".
class ZR_LayerStarGerHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerStarGerHelp* create();
    // The root element's "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);
};

#endif
